#pragma once

#include "platform/FontConfigWarmUp.h"
#include "platform/Forms.h"

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

class QTranslator;

// The program's application: the Qt application, the main form, the message loop
// and the one door through which every call from Qt enters the program.
class TApplication {
public:
    TApplication(int& ArgumentCount, char** Arguments);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Slovak standard buttons; a write past the file size limit fails instead of
    // killing the program.
    void Initialize();

    // Builds the main form, runs its OnCreate and shows it. The application owns
    // its one form.
    template <class FormClass> void CreateForm(FormClass*& Reference) {
        RequireNoMainForm();
        auto Form = std::make_unique<FormClass>();
        Reference = Form.get();
        Adopt(std::move(Form));
    }

    // The message loop, until the main form closes; then the main form is destroyed
    // after its OnDestroy.
    void Run();

    TForm* MainForm() const { return Main.get(); }
    // Ends the message loop.
    void Terminate();

    // Runs Call; an error escaping it is shown in the standard error box. True when
    // Call ran to its end.
    static bool Dispatch(const std::function<void()>& Call) noexcept;

    static const std::string Title;

private:
    static void ShowException(const std::string& Message) noexcept;
    void RequireNoMainForm() const;
    void Adopt(std::unique_ptr<TForm> Form);
    void DestroyMainForm();

    TFontConfigWarmUp FontConfig; // before Qt, which it runs beside
    QApplication Qt;
    std::unique_ptr<QTranslator> StandardButtons;
    std::unique_ptr<TForm> Main;
    bool Running = false;
};

// The one application of the program, while it exists.
extern TApplication* Application;
