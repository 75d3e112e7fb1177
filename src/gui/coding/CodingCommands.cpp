#include "coding/CodingCommands.h"

#include "app/Form1.h"
#include "coding/CodingOptions.h"
#include "coding/TextChangeStep.h"

CodingOptions *installCodingCommands(Form1 &form) {
    new TextChangeStep(form);
    return new CodingOptions(form);
}
