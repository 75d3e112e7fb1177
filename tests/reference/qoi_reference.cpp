// The QOI format's reference decoder and encoder (Debian's libqoi-dev, one
// header), built once for the tests and the fuzz target that compare the
// program's decoder with it.
#define QOI_IMPLEMENTATION
#include <qoi.h>
