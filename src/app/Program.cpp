#include "app/Program.h"

#include "platform/Application.h"

int RunProgram(int& argc, char** argv)
{
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Malvo Editor"));
    return 0;
}
