#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QLibraryInfo>
#include <csignal>
#include <iostream>

TApplication* Application = nullptr;

const std::string TApplication::Title = "Zarivet";

TApplication::TApplication(int& ArgumentCount, char** Arguments) : Qt(ArgumentCount, Arguments) {
    // The loop ends with the main form, not with whichever window closed last.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    DestroyMainForm();
    Application = nullptr;
}

void TApplication::Initialize() {
    std::signal(SIGXFSZ, SIG_IGN);
    if (StandardButtons.load(QStringLiteral("qtbase_sk"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&StandardButtons);
    else
        std::cerr << "zarivet: the Slovak translation of Qt is missing; buttons stay in English\n";
}

void TApplication::RequireNoMainForm() const {
    if (Main)
        throw Exception("The application has its main form already");
}

void TApplication::Adopt(std::unique_ptr<TForm> Form) {
    TForm* Created = Form.get();
    Dispatch([Created] {
        if (Created->OnCreate)
            Created->OnCreate(Created);
    });
    Main = std::move(Form);
    Main->show();
}

void TApplication::Run() {
    if (Main && Main->isVisible()) {
        Running = true;
        QApplication::exec();
        Running = false;
    }
    DestroyMainForm();
}

void TApplication::Terminate() {
    // Outside the loop, exit() would make every later modal box return at once.
    if (Running)
        QCoreApplication::exit(0);
}

void TApplication::DestroyMainForm() {
    if (!Main)
        return;
    TForm* Form = Main.get();
    Dispatch([Form] {
        if (Form->OnDestroy)
            Form->OnDestroy(Form);
    });
    Main.reset();
}

void TApplication::Dispatch(const std::function<void()>& Call) noexcept {
    try {
        Call();
    } catch (const std::exception& Error) {
        ShowException(Error.what());
    } catch (...) {
        ShowException("Unknown error");
    }
}

void TApplication::ShowException(const std::string& Message) noexcept {
    HWND Owner = nullptr;
    if (Application != nullptr && Application->MainForm() != nullptr &&
        Application->MainForm()->isVisible())
        Owner = Application->MainForm();
    try {
        MessageBoxA(Owner, Message, Title, MB_OK | MB_ICONERROR);
    } catch (...) {
        std::cerr << "zarivet: " << Message << '\n';
    }
}
