/*
 * Starts the program, runs its message loop and takes the forms down again.
 */
#include "app/Program.h"

#include "app/About.h"
#include "app/Main.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Application.h"

int RunProgram(int& argc, char** argv)
{
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    CreateApplicationForms();
    MainForm->Show();
    const int rc = app.exec();
    // Must come before app goes out of scope, since widgets may not outlive the application
    // object.
    DestroyApplicationForms();
    return rc;
}

void CreateApplicationForms()
{
    Application->SetTitle(QStringLiteral("Malvo Editor"));
    // The constructor has already set MainForm to this same frame.
    MainForm = new TMainForm(nullptr);
    AboutBox = new TAboutBox(nullptr);
    ObjInspector = new TObjInspector(nullptr);
}

void DestroyApplicationForms()
{
    delete MainForm;
    MainForm = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
    delete ObjInspector;
    ObjInspector = nullptr;
}
