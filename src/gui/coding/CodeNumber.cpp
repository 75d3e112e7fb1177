#include "coding/CodeNumber.h"

#include "app/Cp1250Text.h"
#include "app/SettingsStore.h"
#include "core/numbers.h"

std::optional<double> readCode(const QString &typed) {
    return zk::parseNumber(toBytes(typed), SettingsStore::decimalSeparator());
}

bool isValidAsciiCode(double code) { return code != 0.0 && code >= -255.0 && code <= 255.0; }

bool isValidXorCode(double code) { return code >= -500.0 && code <= 500.0; }
