/*
 * Parses the command line in one pass and checks it afterwards. The loop only sorts each word into
 * the command, an input, a flag or an option value. It records the first usage error without
 * stopping, so --help and --version can still win. After the loop, the command, the method, the
 * option combinations and the code or --top count are checked in that order, and the first broken
 * rule is returned. Codes use the locale's decimal separator; the --top count always uses a point.
 */
#include "cli/options.h"

#include "core/coding_types.h"
#include "core/numbers.h"

#include <cmath>
#include <string_view>

namespace zk::cli {
namespace {

// Options that take a value, in their long and short spellings.
struct ValueOption {
    std::string_view name;
    // Where the value goes; its address also picks the seen flag that belongs to it.
    std::string *target;
};

// Appends a pointer to --help. readCode's range errors are built as UsageError directly and carry
// no such pointer.
UsageError usage(std::string message) { return UsageError{std::move(message) + " (pozri zakrutnik-kod --help)"}; }

// The code's range is the window's: the typed value is checked before any rounding.
std::optional<UsageError> readCode(Options &options, char decimalSeparator) {
    const bool ascii = options.method == Method::Ascii;
    const auto value = parseNumber(options.codeText, decimalSeparator);
    if (!value)
        return usage("kód '" + options.codeText + "' nie je číslo (desatinná čiarka: '" +
                     std::string(1, decimalSeparator) + "')");
    // The range test is the method's own and gets the unrounded value.
    if (!(ascii ? isValidAsciiCode(*value) : isValidXorCode(*value)))
        return UsageError{ascii ? "Neplatný ASCII kód! '" + options.codeText + "' (číslo 255 až -255 okrem 0)"
                                : "Neplatný Xor kód! '" + options.codeText + "' (číslo 500 až -500)"};
    options.code = *value;
    return std::nullopt;
}

// Options that belong to one direction or method only.
std::optional<UsageError> checkCombination(const Options &o, bool sawEnter, bool sawEof, bool sawNedekodovat,
                                           bool sawSimple, bool sawCheck, bool sawTop, bool sawDecode) {
    // Each check names the first misplaced option in this order, so a line with both a misplaced
    // --top and a misplaced --decode reports --top.
    const bool encode = o.direction == Direction::Encode;
    const bool ascii = o.method == Method::Ascii;
    if (sawTop && o.direction != Direction::Guess) return usage("voľba --top patrí k príkazu guess");
    if (sawDecode && o.direction != Direction::Guess) return usage("voľba --decode patrí k príkazu guess");
    if (sawEnter && !encode) return usage("voľba --enter patrí k príkazu encode");
    if (sawCheck && !encode) return usage("voľba --check patrí k príkazu encode");
    if (sawEof && !(encode && ascii)) return usage("voľba --eof patrí k príkazu encode --ascii");
    if (sawNedekodovat && !(encode && ascii)) return usage("voľba --nedekodovat patrí k príkazu encode --ascii");
    // !encode covers both Decode and Guess, so --simple fits decode --ascii and guess --ascii.
    if (sawSimple && !(!encode && ascii)) return usage("voľba --simple patrí k príkazu decode --ascii alebo guess --ascii");
    return std::nullopt;
}

} // namespace

ParseResult parseArguments(const std::vector<std::string> &args, char decimalSeparator) {
    Options options;
    std::optional<std::string> command;
    std::string ascii, xorCode, output, top;
    bool sawAscii = false, sawXor = false, sawOutput = false, sawTop = false, sawDecode = false;
    bool sawEnter = false, sawEof = false, sawNedekodovat = false, sawSimple = false, sawCheck = false;
    bool help = false, version = false;
    std::optional<UsageError> firstError;
    // Only the first error is kept; the loop goes on so that --help and --version are still seen.
    const auto fail = [&](UsageError e) {
        if (!firstError) firstError = std::move(e);
    };

    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &arg = args[k];
        // The first operand is the command and every later one an input, so options may come
        // before the command word.
        const auto operand = [&](const std::string &word) {
            if (!command)
                command = word;
            else
                options.inputs.push_back(word);
        };
        // A lone "-", an empty word, any word without a leading '-', and every word after "--" are
        // operands.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            operand(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // guess looks for the code: there its methods are given without one.
        if (command == "guess" && (arg == "--ascii" || arg == "--xor")) {
            // This applies only once "guess" has been read. Before it, --ascii takes a value as in
            // the other commands, so "--ascii 5 guess" is refused later, at the empty-code check.
            bool &seen = arg == "--ascii" ? sawAscii : sawXor;
            if (seen) fail(usage("voľba " + arg + " je zadaná viac ako raz"));
            seen = true;
            continue;
        }
        // Options with a value: "--ascii CODE", "--ascii=CODE", "-o FILE", "-oFILE".
        // The value may begin with '-' (a negative code).
        const ValueOption valued[] = {{"--ascii", &ascii}, {"--xor", &xorCode}, {"--output", &output}, {"--top", &top}};
        bool handled = false;
        for (const auto &[name, target] : valued) {
            std::optional<std::string> value;
            if (arg == name) {
                // At the end of the line the error is recorded and an empty value stored, so the
                // option still counts as seen.
                if (k + 1 == args.size()) {
                    fail(usage("voľba " + std::string(name) + " potrebuje hodnotu"));
                    value = "";
                } else {
                    value = args[++k];
                }
            } else if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
                value = arg.substr(name.size() + 1);
            } else {
                continue;
            }
            handled = true;
            // -o and --output share sawOutput, so giving both counts as a repeat.
            bool &seen = target == &ascii ? sawAscii : target == &xorCode ? sawXor : target == &top ? sawTop : sawOutput;
            if (seen) fail(usage("voľba " + std::string(name) + " je zadaná viac ako raz"));
            seen = true;
            *target = *value;
            break;
        }
        if (handled) continue;
        // "-oFILE" takes the rest of the word as the name; a missing name leaves output at its
        // default, with the error already recorded.
        if (arg == "-o" || (arg.starts_with("-o") && arg.size() > 2)) {
            if (sawOutput) fail(usage("voľba -o je zadaná viac ako raz"));
            sawOutput = true;
            if (arg.size() > 2) {
                output = arg.substr(2);
            } else if (k + 1 == args.size()) {
                fail(usage("voľba -o potrebuje meno súboru"));
            } else {
                output = args[++k];
            }
            continue;
        }
        // Flags only set seen marks here; whether they fit the command is checked once the command
        // is known. --utf8 fits every command and goes straight into options.
        if (arg == "--enter") sawEnter = true;
        else if (arg == "--eof") sawEof = true;
        else if (arg == "--nedekodovat") sawNedekodovat = true;
        else if (arg == "--simple") sawSimple = true;
        else if (arg == "--check") sawCheck = true;
        else if (arg == "--utf8") options.utf8 = true;
        else if (arg == "--decode") sawDecode = true;
        else if (arg == "--help" || arg == "-h") help = true;
        else if (arg == "--version") version = true;
        else fail(usage("neznáma voľba '" + arg + "'"));
    }

    // --help and --version win over anything else on the line.
    if (help) return Request::Help;
    if (version) return Request::Version;
    // Errors from the loop come before any check on the command, the method or the code.
    if (firstError) return *firstError;

    if (!command) return usage("chýba príkaz encode, decode alebo guess");
    if (*command == "encode") options.direction = Direction::Encode;
    else if (*command == "decode") options.direction = Direction::Decode;
    else if (*command == "guess") options.direction = Direction::Guess;
    else return usage("neznámy príkaz '" + *command + "' (encode, decode alebo guess)");
    const bool guess = options.direction == Direction::Guess;

    if (sawAscii && sawXor) return usage("voľby --ascii a --xor sa vylučujú");
    if (!sawAscii && !sawXor)
        return usage(guess ? "chýba metóda: --ascii alebo --xor" : "chýba kód: --ascii KÓD alebo --xor KÓD");
    // Only the chosen method's text becomes codeText; for guess it is empty unless a value came
    // before the command word.
    options.method = sawAscii ? Method::Ascii : Method::Xor;
    options.codeText = sawAscii ? ascii : xorCode;
    // Misplaced options are reported before a code that does not parse.
    if (auto e = checkCombination(options, sawEnter, sawEof, sawNedekodovat, sawSimple, sawCheck, sawTop, sawDecode))
        return *e;
    if (guess) {
        if (!options.codeText.empty()) return usage("guess kód hľadá: --ascii a --xor sú bez kódu");
        if (sawTop) {
            // Read with '.', not the locale's separator. The count must be a whole number from 1
            // to 1001, so "2.5" and "0" are refused.
            const auto count = parseNumber(top, '.');
            // Range first: a count far beyond int must not reach the conversion.
            if (!count || !(*count >= 1 && *count <= 1001) || *count != std::trunc(*count))
                return usage("--top '" + top + "' nie je počet od 1 do 1001");
            options.top = static_cast<std::size_t>(*count);
        }
        options.decodeBest = sawDecode;
        // guess reads one input only; several inputs, which the coder would read one after another
        // as one text, are refused.
        if (options.inputs.size() > 1) return usage("guess číta jeden súbor");
    } else if (auto e = readCode(options, decimalSeparator)) {
        return *e;
    }
    // "--output=" or an empty word after -o gives an empty name, which is refused.
    if (sawOutput && output.empty()) return usage("prázdne meno výstupného súboru");
    if (sawOutput) options.output = output;

    // Flags are copied only now, after checkCombination has accepted them.
    options.enter = sawEnter;
    options.eof = sawEof;
    options.nedekodovat = sawNedekodovat;
    options.simple = sawSimple;
    options.check = sawCheck;
    // No input word means standard input, so inputs is never empty after a successful parse.
    if (options.inputs.empty()) options.inputs.push_back("-");
    return options;
}

std::string versionText() {
    return "zakrutnik-kod " + std::to_string(ZK_VERSION_MAJOR) + "." + std::to_string(ZK_VERSION_MINOR) +
           std::to_string(ZK_VERSION_REVISION) + "\n";
}

std::string helpText() {
    return R"HELP(Použitie: zakrutnik-kod encode --ascii KÓD [--enter] [--eof] [--nedekodovat] [--check] [-o SÚBOR] [SÚBOR...]
          zakrutnik-kod decode --ascii KÓD [--simple] [-o SÚBOR] [SÚBOR...]
          zakrutnik-kod encode --xor KÓD [--enter] [--check] [-o SÚBOR] [SÚBOR...]
          zakrutnik-kod decode --xor KÓD [-o SÚBOR] [SÚBOR...]
          zakrutnik-kod guess --ascii|--xor [--simple] [--top N] [--decode] [-o SÚBOR] [SÚBOR]

Zakóduje alebo dekóduje text rovnako ako Zakrutnik (F2, F3 a súbory režimu 2).
Bez SÚBORU alebo so SÚBOROM - číta štandardný vstup; viac súborov sa číta
za sebou ako jeden text.

guess nájde zabudnutý kód: dekóduje text každým kódom metódy (ASCII -255 až
255, Xor -500 až 500) tak ako decode, a kódy zoradí podľa toho, nakoľko
výsledok pripomína slovenský text. Vypíše najlepšie kódy, jeden na riadok:
kód, istota (isté, pravdepodobné, neisté) a prvý riadok výsledku, oddelené
tabulátorom. Z veľkého vstupu prečíta len začiatok.

  --ascii KÓD      ASCII kód, číslo 255 až -255 okrem 0
  --xor KÓD        Xor kód, číslo 500 až -500
  --enter          konce riadkov (CR LF) ostanú na mieste (Enter); osamotené
                   CR alebo LF sa kóduje ako každý iný znak
  --eof            znak 26 sa zapíše ako "(", znak 27, ")" (ochrana EOF)
  --nedekodovat    každé <nekodovat> sa zapíše ako <nedekodovat>
  --simple         text zakódovaný pri písaní (bez oddielov a značiek)
  --top N          guess: koľko najlepších kódov vypísať (5)
  --decode         guess: namiesto zoznamu zapíše text dekódovaný najlepším
                   kódom, ako decode (kód a istotu povie na chybovom výstupe)
  --check          nezakódovať text, ktorý by sa nedekódoval presne späť
                   (bez tejto voľby len varovanie na štandardnom chybovom
                   výstupe)
  --utf8           čistý text je "UTF-8 (Linux)" ako v okne programu: UTF-8
                   s koncami riadkov LF; pri kódovaní sa každé LF kóduje
                   ako CR LF a posledný koniec riadka sa vynechá, pri
                   dekódovaní sa CR LF zapíše ako LF a na koniec textu
                   pribudne LF (znaky mimo kódovej stránky 1250 sa zmenia
                   na "?"); inak je každý bajt znak stránky 1250
  -o, --output SÚBOR
                   výsledok do SÚBORU (cez dočasný súbor; pri chybe ostane
                   pôvodný SÚBOR nedotknutý; do zariadenia alebo rúry
                   sa zapíše priamo)
  -h, --help       táto pomoc
      --version    verzia

Zakódovaný výstup končí CR LF ako súbor režimu 2; dekódovanie jeden
koncový CR LF vstupu vynechá. Kód sa číta s desatinným oddeľovačom podľa
LC_NUMERIC (inak bodka).

Zakódovaný text sa v pamäti znova dekóduje a porovná s pôvodným (bez značiek
<nekodovat>, ktoré sa nikdy nevracajú).

Návratová hodnota: 0 v poriadku, 1 chyba kódovania alebo súboru (s pozíciou
v bajtoch od 0) alebo text, ktorý sa s --check nedá presne dekódovať,
2 chybné použitie. guess: 0 keď sa kód našiel (isté alebo pravdepodobné),
1 keď sa žiadnym kódom nedá čítať text (neisté) alebo pri chybe súboru.

Oba kódy chránia text len pred letmým pohľadom: kto má guess, kód nájde
za okamih. Kto kód zabudol, nájde ho tak isto.
)HELP";
}

} // namespace zk::cli
