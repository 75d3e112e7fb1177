/*
 * Runs the Wayland tests under the C locale, with fallback fonts registered first.
 */
#include "desktop/Fonts.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    registerFallbackFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
