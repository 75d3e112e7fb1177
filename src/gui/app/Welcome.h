#pragma once

#include <string>

// "Dnes je: <date>" CR LF "Vítaj v programe Zakrutnik. ..." as code page
// bytes: the text box's welcome at startup and after the reset.
std::string welcomeText();
