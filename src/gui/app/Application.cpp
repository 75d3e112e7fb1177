#include "app/Application.h"

#include "desktop/Autostart.h"
#include "desktop/BringForward.h"
#include "desktop/FileArrivals.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "settings/SettingsStore.h"
#include "app/Startup.h"
#include "app/Welcome.h"
#include "textbox/TextBox.h"
#include "appearance/LayoutOptions.h"
#include "appearance/SkinState.h"
#include "appearance/SkinTable.h"
#include "appearance/Skins.h"
#include "appearance/TextBoxColors.h"
#include "appearance/TextBoxFont.h"
#include "coding/AutoCoding.h"
#include "coding/CodingOptions.h"
#include "coding/CodingState.h"
#include "coding/CodeSearch.h"
#include "coding/Decoding.h"
#include "coding/Encoding.h"
#include "coding/TextChangeStep.h"
#include "coding/TypingPermission.h"
#include "dialogs/DialogCommands.h"
#include "files/FileHistory.h"
#include "files/FileFormMenu.h"
#include "files/FileMessages.h"
#include "files/FileOpening.h"
#include "files/FileSaving.h"
#include "files/InfoCommands.h"
#include "files/PrintCommand.h"
#include "files/RecoveryCopy.h"
#include "files/UnsavedTextGuard.h"
#include "platform/Platform.h"
#include "tools/BlankLineCommands.h"
#include "tools/CaseCommands.h"
#include "tools/Counters.h"
#include "tools/DiacriticsCommands.h"
#include "tools/EditCommands.h"
#include "tools/FindCommand.h"
#include "tools/FindState.h"
#include "tools/TextBoxEvents.h"

#include <QGuiApplication>
#include <QSessionManager>

// Every state object of the program, owned here for the whole run.
struct Application::State {
    explicit State(const AppPaths &paths) : settings(paths.configDir) {
        // The picture of the skin that start-up will apply decodes while the
        // window is being built.
        const int n = Startup::storedSkin(settings).value;
        skin.preloadPicture(paths.programFile(skin_table::pictureFileOf(n)), MainWindow::designSizeOnPrimaryScreen());
    }
    SettingsStore settings;
    Session session;
    CodingState coding;
    FileHistory files;
    SkinState skin;
    FindState find;
};

Application::Application(Platform &platform, AppPaths paths)
    : m_paths(std::move(paths)), m_state(std::make_unique<State>(m_paths)),
      m_form(std::make_unique<MainWindow>()) {
    platform.setDialogParent(m_form.get());
    m_context.reset(new AppContext{*m_form, platform, m_state->settings, m_paths, m_state->session,
                                   m_state->coding, m_state->files, m_state->skin});
    const AppContext &ctx = *m_context;

    // The subsystems live as long as the window (their QObject parent).
    // A text that is in no file is not dropped without a question: not by
    // "Koniec", the close box, nor the end of the desktop session.
    m_form->onClick(m_form->menus.mnuKoniec, [this, &ctx, &platform] {
        if (!UnsavedTextGuard(ctx).mayDiscard()) return;
        endNormally();
        platform.exitNow(0);
    });
    m_form->setCloseGuard([&ctx] { return UnsavedTextGuard(ctx).mayDiscard(); });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, m_form.get(), [&ctx](QSessionManager &manager) {
        UnsavedTextGuard guard(ctx);
        if (!guard.unsaved()) return;
        if (!guard.maySessionEnd(manager.allowsInteraction())) manager.cancel();
        manager.release();
    });

    // Coding.
    auto *autoCoding = new AutoCoding(ctx);
    auto *textChange = new TextChangeStep(ctx, *autoCoding);
    new TypingPermission(ctx);
    m_encoding = new Encoding(ctx);
    auto *decoding = new Decoding(ctx);
    new CodeSearch(ctx, *decoding, ctx.form.menus.mnuNajstKod);
    new CodingOptions(ctx);

    // Files and printing.
    m_fileOpening = new FileOpening(ctx);
    m_arrivals = new FileArrivals(ctx, *m_fileOpening);
    new FileSaving(ctx);
    new FileFormMenu(ctx);
    m_recovery = new RecoveryCopy(ctx, m_paths.stateDir);
    // Said once per paste, after it is in the box (a drop is over by then).
    QObject::connect(m_form->textBox, &TextBox::unknownCharactersPasted, m_form.get(),
                     [&platform](int count) { tellPastedUnknownCharacters(platform, static_cast<std::size_t>(count)); },
                     Qt::QueuedConnection);
    new PrintCommand(ctx);
    new InfoCommands(ctx);

    // Appearance.
    new Skins(ctx);
    new TextBoxFont(ctx);
    new TextBoxColors(ctx);
    new LayoutOptions(ctx);

    // Text tools; the counters follow every change of the text.
    auto *counters = new Counters(ctx);
    QObject::connect(textChange, &TextChangeStep::countersDue, counters, &Counters::refresh);
    new TextBoxEvents(ctx, *counters);
    new EditCommands(ctx);
    new CaseCommands(ctx);
    new DiacriticsCommands(ctx);
    new BlankLineCommands(ctx);
    new FindCommand(ctx, m_state->find, *counters);

    // Auxiliary windows.
    m_dialogs = new DialogCommands(ctx);

    // Start at logon.
    new Autostart(ctx);

    // The greeting in the box; Load and Unload of the main window.
    new Welcome(ctx);
    new Startup(ctx);
}

Application::~Application() {
    // The window and its subsystems go before the state they refer to.
    m_form.reset();
}

void Application::load() {
    m_form->load();
    // The text startup put in the box (the welcome, or none) is the program's own.
    m_state->files.setHeld(m_form->textBox->text());
    m_recovery->offerBack([this](const RecoveryCopy::Kept &kept) {
        MainWindow &f = *m_form;
        if (kept.codedWith == CodingState::Method::None) {
            f.textBox->setText(kept.text);
            m_state->files.forgetHeld();
            return f.textBox->text() == kept.text;
        }
        // A coded text stands in the box in mode 1 only, with its method.
        if (m_state->coding.mode() != CodingState::Mode::One) f.click(f.menus.mnuMod1);
        f.click(kept.codedWith == CodingState::Method::Xor ? f.menus.mnuXor : f.menus.mnuASCII);
        return m_encoding->takeBackEncoded(kept.text);
    });
}

void Application::endNormally() { m_recovery->remove(); }

void Application::keepUnsavedText() { m_recovery->update(); }

void Application::takeLaterStart(const QStringList &files, const QByteArray &activationToken) {
    bringForward(*m_form, activationToken);
    m_arrivals->bringIn(files);
}
