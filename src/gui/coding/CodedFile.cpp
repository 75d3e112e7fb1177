/*
 * Gives the main file dialog its filter for text, log and coded files.
 */
#include "coding/CodedFile.h"

namespace codedfile {

QString filter() {
    // Description and pattern alternate, separated by "|".
    return QStringLiteral(
        "Textové súbory (*.txt)|*.txt|Záznamové súbory (*.log)|*.log|Kódované súbory (*.kod)|*.kod");
}

} // namespace codedfile
