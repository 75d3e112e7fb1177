/*
 * Creates the coding command objects for the window and hands back CodingOptions. AutoCoding comes
 * first because TextChangeStep takes it by reference.
 */
#include "coding/CodingCommands.h"

#include "app/Form1.h"
#include "coding/AutoCoding.h"
#include "coding/CodingOptions.h"
#include "coding/Decoding.h"
#include "coding/Encoding.h"
#include "coding/TextChangeStep.h"
#include "coding/TypingPermission.h"

CodingOptions *installCodingCommands(Form1 &form) {
    auto *autoCoding = new AutoCoding(form);
    new TextChangeStep(form, *autoCoding);
    new TypingPermission(form);
    new Encoding(form);
    new Decoding(form);
    return new CodingOptions(form);
}
