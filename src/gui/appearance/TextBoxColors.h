#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPalette>
#include <QString>

#include <cstdint>

class TextBox;
struct SettingKey;

// The text box's text and background colour: the two choosers of the
// options menu, and the colours as numbers 0xBBGGRR for the skin code.
class TextBoxColors : public QObject {
    Q_OBJECT
public:
    explicit TextBoxColors(const AppContext &context);

    // "Farba &písma textboxu"
    void mnuFontColor_Click();
    // "Farba pozadia text&boxu"
    void mnuBackColor_Click();

    static std::uint32_t textColor(const TextBox &box);
    static void setTextColor(TextBox &box, std::uint32_t colour);
    static std::uint32_t backColor(const TextBox &box);
    static void setBackColor(TextBox &box, std::uint32_t colour);

private:
    void choose(QPalette::ColorRole role, const SettingKey &key);

    AppContext m_ctx;
};
