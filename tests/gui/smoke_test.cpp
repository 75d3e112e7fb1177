/*
 * Builds the main form and checks that its modd starts at 1.
 */
#include "FormFixture.h"

TEST_F(FormFixture, Opens) {
    Form1 &f = makeForm();
    EXPECT_EQ(f.modd, 1);
}
