#pragma once

struct AppContext;

// The plain state of mode 1, entered by decoding and by the reset alike, so
// both leave the same menus: encoding, the text tools and the coding options
// on, decoding and the code insert off, the fence command inserting
// "<nekodovat>", automatic coding off, the text box writable and the status
// line showing no code. The fences, automatic coding and EOF protection
// follow the method.
void enterPlainState(const AppContext &context);
