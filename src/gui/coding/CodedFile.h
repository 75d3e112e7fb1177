#pragma once

#include <QString>

// The coded files of mode 2, chosen in the main file dialog.
namespace codedfile {

// The file dialog's filter list.
QString filter();

} // namespace codedfile
