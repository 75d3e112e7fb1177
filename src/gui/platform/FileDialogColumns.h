#pragma once

class QFileDialog;

// Opens a file dialog (Qt's own) wide enough for its detail view to show the
// name, size, type and date columns whole. Qt sizes those columns for its
// English texts ("128.88 GB", "10/29/81 02:02PM"), which cuts the Slovak
// ones short ("106...tov"). The widest size and date texts are known before
// the folder is read, and so are the types the filters name; the names and
// the other types widen their columns (and the dialog, as far as the screen
// allows) once the folder has been read. A column the user made wider stays so.
void fitFileColumns(QFileDialog &dialog);
