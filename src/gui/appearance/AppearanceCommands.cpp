#include "appearance/AppearanceCommands.h"

#include "app/Form1.h"
#include "appearance/LayoutOptions.h"
#include "appearance/ProgressBarLook.h"
#include "appearance/Skins.h"
#include "appearance/TextBoxColors.h"
#include "appearance/TextBoxFont.h"

#include <QAction>

void installAppearanceCommands(Form1 &form) {
    new Skins(form);
    new TextBoxFont(form);
    new TextBoxColors(form);
    new LayoutOptions(form);
    // In the window's design the classic item is checked: a segmented bar.
    progress_bar_look::setSegmented(*form.ProgressBar1, form.menus.mnuStandardP->isChecked());
}
