#pragma once

#include <QTranslator>

// Qt's own texts (the standard dialogs' buttons and labels, the names of
// keys) in Slovak whatever the desktop's language, as the program speaks
// only Slovak. Qt's Slovak translation names the standard buttons under the
// button box only, so they are looked up there too.
class SlovakQtTexts final : public QTranslator {
public:
    // False when Qt's Slovak translation is not installed; the texts then stay English.
    bool load();

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};
