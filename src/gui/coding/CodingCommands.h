#pragma once

class Form1;
class CodingOptions;

// Attaches the coding commands (method, mode, options, encoding, decoding,
// automatic coding) and the text-change step to the window.
CodingOptions *installCodingCommands(Form1 &form);
