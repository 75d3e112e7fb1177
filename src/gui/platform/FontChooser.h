#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;

// The text box's font chooser. Qt's QFontDialog can neither limit the sizes
// to a range nor hide the bold and italic faces it would simulate, so this
// small chooser stands in for it: it lists the scalable faces that write
// Latin script (no symbol fonts), for each face only the styles the face
// really has (regular, italic, bold, bold italic, as the font files provide
// them), and only the whole sizes of the given range.
class FontChooser : public QDialog {
    Q_OBJECT
public:
    FontChooser(const QFont &initial, int minSize, int maxSize, QWidget *parent = nullptr);

    // The chosen face name, size, bold and italic on the initial font.
    QFont selectedFont() const;

    QStringList families() const;
    QStringList styles() const; // of the selected face
    QList<int> sizes() const;

    void selectFamily(const QString &family);
    void selectStyle(bool bold, bool italic);
    void selectSize(int points);

private:
    struct Style {
        QString caption;
        bool bold;
        bool italic;
    };
    static QList<Style> realStyles(const QString &family);
    static bool isSlanted(const QString &family, const QString &face);
    void refillStyles();
    void updateSample();

    QFont m_initial;
    QListWidget *m_families;
    QListWidget *m_styles;
    QListWidget *m_sizes;
    QLabel *m_sample;
    QList<Style> m_familyStyles;
};
