#pragma once
// Start-up of the program: the application object, its title, the three
// application-wide forms, and the message loop.
int RunProgram(int& argc, char** argv);
