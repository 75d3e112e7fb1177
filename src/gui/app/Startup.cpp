#include "app/Startup.h"

#include "app/Form1.h"
#include "coding/CodingOptions.h"

#include <QAction>

// A first working state: mode 1, the ASCII method and the menus of a plain text.
void installStartup(Form1 &form) {
    form.setLoadHandler([&form] {
        form.click(form.menus.mnuMod1);
        form.click(form.menus.mnuASCII);
        form.menus.mnuSave->setEnabled(true);
        form.menus.mnuAuto->setChecked(false);
        for (QAction *a : {form.menus.mnuKod, form.menus.mnuDiak2, form.menus.mnuVyb, form.menus.mnuVyb2,
                           form.menus.mnuRiadky2})
            a->setEnabled(false);
        form.cas = QTime::currentTime();
    });
}
