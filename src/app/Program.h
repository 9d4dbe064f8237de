#pragma once
// Start-up of the program: the application object, its title, the three
// application-wide forms, and the message loop.
int RunProgram(int& argc, char** argv);

// The application's title and the three application-wide forms (main frame first: it becomes the main
// window), and their end. Tests use them around their own TApplication.
void CreateApplicationForms();
void DestroyApplicationForms();
