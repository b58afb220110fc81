/*
 * Turns the command line into an Options value and holds the help text that goes with it. Parse
 * walks the arguments once, left to right; an option with a value also consumes the argument after
 * it, and the first bad argument ends the walk with no Options and a message in `error`. Nothing
 * is acted on here: --help, --seed and the rest only fill fields for the caller to read. The help
 * text and the checks in Parse state their limits separately, so a change to one needs the other.
 */
#include "Options.h"

#include <cmath>
#include <cstdlib>

#include "platform/text/Invariant.h"

// The text is one raw string literal: quotes, backslashes and line breaks stand in it as typed,
// and it ends at the first closing parenthesis directly followed by a double quote, a pair that no
// help line may contain. The default rate of 60 and the least speed of 0.001 are written out by
// hand and have to follow `fps` and `minSpeed` when those change.
const char* Options::Usage() {
    return R"(galeborn - a naval adventure game

Usage: galeborn [options]

The game opens in a window when a display is there (and runs headless, drawing
nothing, when there is none or the window cannot be opened).

  --help            show this text and exit
  --headless        run headless even when a display is there: frames on the
                    simulated clock, nothing drawn or heard
  --window WxH      the window's size in pixels (for example 1280x720); by default
                    the size and full-screen mode of the display settings, else
                    1280x720 in a window
  --data-dir DIR    keep the save, the settings and the log in DIR
                    (default: $GALEBORN_DATA_DIR, else $XDG_DATA_HOME/galeborn,
                    else ~/.local/share/galeborn)
  --assets DIR      read the game's content from DIR (default: the assets folder
                    beside the executable, or $GALEBORN_ASSETS_DIR)
  --frames N        stop after N frames
  --seconds S       stop after S seconds of game time
  --fps N           frames per simulated second (default 60); in a window, the
                    frame rate when the game asks for none
  --speed X         pace the simulated clock at X times real time (X at least
                    0.001); 0, the default, runs frames as fast as the machine allows
  --seed N          seed the random generator with the whole number N, so that runs
                    repeat; by default it is seeded afresh from the system at each start
  --clock TIME      the local wall clock reads TIME (yyyy-MM-ddTHH:mm:ss) at the
                    start and then moves with the simulated clock, so that what the
                    game draws after reading the clock repeats too
  --script FILE     play a script of inputs and expectations (see below); the run
                    fails (exit code 1) when an expectation is not met, or when
                    --frames or --seconds ends it before the script is done
  --scene NAME      once the main menu is up, go on to scene NAME (for example
                    "sea", the campaign at sea) as its start button would

Without --frames or --seconds the game runs until it quits, or, with a script,
until the script's last command is done.

The exit code is 1 when the run failed: the script failed (see --script), the
save file could not be used (another program held it locked past a short wait), or
the last save of the run failed; 2 for a bad option or script.

Script lines (one command per line, '#' starts a comment):
  wait N            wait N frames
  wait Ns           wait N seconds of game time (for example "wait 2.5s")
  key NAME          press and release a key (key names as in the key numbering:
                    Space, Escape, A, Alpha1, F1, LeftArrow, ...)
  keydown NAME      hold a key down          keyup NAME   release it
  type TEXT         type the text (as characters typed on the keyboard)
  click PATH        click the active object at PATH ("Root/Child" or a name), at
                    the point where the camera that shows its layer sees it
  clickif PATH      click PATH as above when it is active and seen; nothing otherwise
  drag FROM TO [N]  press the primary button at FROM, move to TO in N even steps,
                    one per frame (default 10), and release there in the frame after;
                    FROM and TO are object paths (as for click) or pixels "X,Y" from
                    the bottom-left corner; later commands wait for the release
  wheel N           turn the mouse wheel N notches (forward positive) in the next frame
  touch F down P    finger F (0, 1, ...) touches the screen at P (a path or "X,Y")
  touch F move P    finger F moves to P       touch F up   finger F lifts
                    (what one frame's commands do lands in the same frame: put
                    "wait 1" between the steps of a touch gesture)
  trace PATH        log every message the object at PATH receives from now on, as
                    "Trace: PATH Message" (for example the widget messages Down, Up,
                    Click and MoveSlider)
  send PATH METHOD [TEXT]
                    send the message METHOD (with TEXT as its argument, if given)
                    to the active object at PATH, as a button bound to it would
  dialogue KEY [yesno] [fade]
                    show the translation of KEY in the sea HUD's dialogue window, as
                    the quests do: with yes and no buttons when "yesno" is given, else a
                    close button; with "fade" the window darkens the screen and slows
                    game time to a standstill while it opens, and brings both back while
                    it closes; the answer goes to the log as "Dialogue answer: yes" (or
                    "no") with the game time and time scale
  messagebox KEY [yesno]
                    the same in the HUD's message box ("Message box answer: ...")
  endmission RESULT end the mission at sea as its controller would: "victory",
                    "defeat" or "draw" shows the HUD's end window with its sound
                    (logged as "Mission end: RESULT")
  expecttext PATH TEXT
                    the text at PATH must show TEXT now (its line breaks read as
                    spaces)
  waitfor TEXT [N]  wait until a log line contains TEXT (fail after N frames,
                    default 600)
  waitfornew TEXT [N]
                    the same for a line written after the wait begins (a scene
                    loaded again, say)
  waitforfile FILE TEXT [N]
                    the same for a line of the file FILE (the log of another game
                    running beside this one, for example)
  expect TEXT       the log must contain TEXT before the run ends
  reject TEXT       the log must never contain TEXT
  screenshot FILE   write the window's last drawn image to FILE as PNG (the
                    headless driver has no window: the command fails there)
  quit              end the run here
)";
}

namespace {
// Parse calls this before each `argv[++i]`, which keeps that read inside argc. With argc 3, a flag
// at index 1 has its value at index 2, while a flag at index 2 has none and fails. Only presence
// is tested, so in "--script --headless" the second word becomes the script's name.
bool NeedValue(int i, int argc, const std::string& flag, std::string& error) {
    if (i + 1 < argc) return true;
    error = flag + " needs a value";
    return false;
}
}  // namespace

// Fields not named on the command line keep their defaults, and the optional ones stay empty, so a
// given 0 differs from "not given". A repeated option overwrites the earlier value: "--fps 30
// --fps 50" leaves 50. --help does not stop the walk, so a bad option after it still makes the
// parse fail.
std::optional<Options> Options::Parse(int argc, char** argv, std::string& error) {
    Options o;
    // Index 0 holds the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            const std::string v = argv[++i];
            // The first 'x' splits the size: in "1280x720" it is at index 4, leaving "1280" before
            // it and "720" from index 5. Only the lower-case letter is looked for, so "1280X720"
            // is refused.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // The npos test has to come first: with no 'x' in the text, x + 1 would wrap round to
            // 0 and the whole text would be read as both width and height. Each side must lie from
            // 1 to 16384, so "0x720" and "1280x20000" fail.
            if (x == std::string::npos || !Invariant::TryParseInt(v.substr(0, x), w) ||
                !Invariant::TryParseInt(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--window needs a size WxH in pixels (for example 1280x720)";
                return std::nullopt;
            }
            o.window = std::make_pair(w, h);
        } else if (a == "--data-dir" || a == "--assets" || a == "--script" || a == "--scene") {
            // These four take free text and store it as it stands; whether such a folder, file or
            // scene exists is not checked here. For all but --scene an empty value is accepted and
            // equals the field's default.
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            std::string v = argv[++i];
            // An empty name would leave the run at the main menu without a word.
            if (a == "--scene" && v.empty()) {
                error = "--scene needs the name of a scene (for example sea)";
                return std::nullopt;
            }
            (a == "--data-dir" ? o.dataDir : a == "--assets" ? o.assetsDir : a == "--script" ? o.scriptFile : o.scene) = v;
        } else if (a == "--frames" || a == "--fps") {
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            int v = 0;
            // The lower bound depends on the flag: "--frames 0" is accepted, while "--fps 0" is
            // refused, since a simulated second needs at least one frame.
            if (!Invariant::TryParseInt(argv[++i], v) || v < (a == "--fps" ? 1 : 0)) {
                error = a + " needs a whole number" + (a == "--fps" ? " of at least 1" : "");
                return std::nullopt;
            }
            if (a == "--frames") o.frames = v;
            else o.fps = v;
        } else if (a == "--seed") {
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            int v = 0;
            // No range is tested, so no number is set aside to mean "not given"; the empty
            // optional does that.
            if (!Invariant::TryParseInt(argv[++i], v)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = v;
        } else if (a == "--clock") {
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            DateTime v;
            if (!DateTime::TryParse(argv[++i], v)) {
                error = "--clock needs a time yyyy-MM-ddTHH:mm:ss";
                return std::nullopt;
            }
            o.clock = v;
        } else if (a == "--seconds") {
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            double v = 0;
            // Written as !(v >= 0) and not as v < 0 so that NaN is refused as well: every
            // comparison with NaN is false.
            if (!Invariant::TryParseDouble(argv[++i], v) || !(v >= 0)) {
                error = "--seconds needs a number of zero or more";
                return std::nullopt;
            }
            o.seconds = v;
        } else if (a == "--speed") {
            if (!NeedValue(i, argc, a, error)) return std::nullopt;
            double v = 0;
            // Refuses text that is no number, infinities and NaN, and whatever is below minSpeed
            // except 0 itself. So 0, 0.001 and 2.5 pass, while 0.0005 and -1 fail. 0 needs its own
            // case because it means no pacing at all, not the slowest pace.
            if (!Invariant::TryParseDouble(argv[++i], v) || !std::isfinite(v) || (v != 0 && !(v >= minSpeed))) {
                // The limit shown comes from minSpeed itself, so the message cannot drift from the
                // test above.
                error = "--speed needs 0 (as fast as possible) or a number of at least " +
                        Invariant::ToString(minSpeed);
                return std::nullopt;
            }
            o.speed = v;
        } else {
            // Plain words land here too, as there are no positional arguments: "galeborn sea"
            // fails with "unknown option sea". So does "--fps=50", because names are compared
            // whole.
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}
