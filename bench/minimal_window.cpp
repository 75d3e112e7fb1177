// The baseline of bench/startup_bench.sh: the least a Qt 6 Widgets program
// with a menu bar and a plain text edit does before its window is mapped.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    for (const char *title : {"&Súbor", "&Upraviť", "&Kódovanie", "&Nástroje", "&Pomoc"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 0; i < 8; ++i) menu->addAction(QStringLiteral("Položka %1").arg(i + 1));
    }
    auto *edit = new QPlainTextEdit(&window);
    edit->setPlainText(QStringLiteral("Text"));
    window.setCentralWidget(edit);
    window.resize(473, 370);
    window.show();
    return app.exec();
}
