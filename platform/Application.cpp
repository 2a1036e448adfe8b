#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>
#include <iostream>

TApplication* Application = nullptr;

namespace {

// The Slovak catalogue files the standard buttons under QDialogButtonBox, where
// Qt 5 looked for them; Qt 6 asks for them under QPlatformTheme.
class StandardButtonTranslator : public QTranslator {
public:
    QString translate(const char* Context, const char* Source, const char* Disambiguation,
                      int Count) const override {
        QString Text = QTranslator::translate(Context, Source, Disambiguation, Count);
        if (Text.isEmpty() && qstrcmp(Context, "QPlatformTheme") == 0)
            return QTranslator::translate("QDialogButtonBox", Source, Disambiguation, Count);
        return Text;
    }
};

} // namespace

const std::string TApplication::Title = "Zarivet";

TApplication::TApplication(int& ArgumentCount, char** Arguments) : Qt(ArgumentCount, Arguments) {
    FontConfig.Wait();
    // The loop ends with the main form, not with whichever window closed last.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop entry's id: Wayland desktops find the window's name and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.zarivet.Zarivet"));
    Application = this;
}

TApplication::~TApplication() {
    DestroyMainForm();
    Application = nullptr;
}

void TApplication::Initialize() {
    std::signal(SIGXFSZ, SIG_IGN);
    if (StandardButtons)
        return;
    auto Translator = std::make_unique<StandardButtonTranslator>();
    if (Translator->load(QStringLiteral("qtbase_sk"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        StandardButtons = std::move(Translator);
        QCoreApplication::installTranslator(StandardButtons.get());
    } else {
        std::cerr << "zarivet: the Slovak translation of Qt is missing; buttons stay in English\n";
    }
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

bool TApplication::Dispatch(const std::function<void()>& Call) noexcept {
    try {
        Call();
        return true;
    } catch (const std::exception& Error) {
        // The box keeps the text the player always saw; the file is named beside it.
        if (const std::string Named = TellFile(Error); !Named.empty())
            std::cerr << Named << '\n';
        ShowException(Error.what());
    } catch (...) {
        ShowException("Unknown error");
    }
    return false;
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
