/*
 * Reads a code typed at a prompt as a number, using the stored decimal separator.
 */
#include "coding/CodeNumber.h"

#include "app/Cp1250Text.h"
#include "app/SettingsStore.h"
#include "core/numbers.h"

std::optional<double> readCode(const QString &typed) {
    return zk::parseNumber(toBytes(typed), SettingsStore::decimalSeparator());
}
