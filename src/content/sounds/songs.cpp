// Arranges the scores in assets/music/ for the band.
#include <algorithm>

#include "content/makers/sound/sequencer.h"
#include "content/sounds/recipes.h"
#include "platform/assets.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

// Notes are counted in degrees of a seven-note scale, so an octave is 7 and not 12 semitones.
// BassShift gives 4 - 14 = -10 for chord 5, but 5 - 21 = -16 for chord 6.
constexpr int BeatsPerBar = 4, Octave = 7;
// Gain, pan and room, in the order that PlayDrum fills them. Lead and answer sit on opposite
// sides.
constexpr Seat LeadSeat{0.62f, -0.15f, 0.35f}, AnswerSeat{0.52f, 0.35f, 0.5f}, BassSeat{0.36f};

// Keeps the matching rows in table order, which is the order in which bars are played. No match
// gives an empty list.
std::vector<TableRow> RowsWith(std::string_view table, std::string_view column, const std::string& value) {
  std::vector<TableRow> rows = ReadTable(table);
  std::erase_if(rows, [&](const TableRow& row) { return row.Text(column) != value; });
  return rows;
}

/// All that the tables say of one song. It is read on the main thread, and played on another.
class Score {
 public:
  // The later members read song_, not the parameter, which has been moved from. That works because
  // song_ is declared first and so is initialised first.
  explicit Score(TableRow song)
      : song_(std::move(song)),
        tune_(RowsWith("music/tunes.txt", "song", song_.Text("song"))),
        form_(RowsWith("music/forms.txt", "form", song_.Text("form"))),
        groove_(RowsWith("music/grooves.txt", "groove", song_.Text("groove"))),
        maqam_{song_.Number("tonic")} {
    // A song that names an unknown maqam throws here, when the score is built.
    const TableRow scale = RowsWith("music/maqams.txt", "maqam", song_.Text("maqam")).at(0);
    for (const char* degree : {"1", "2", "3", "4", "5", "6", "7"}) maqam_.semitones.push_back(scale.Number(degree));
  }

  float Seconds() const { return Bars() * BarSeconds(); }

  // Each line of a phrase is one bar. The bar count runs on across the sections and ends at
  // Bars(), for which the tape was made.
  std::vector<float> Play() const {
    Sequencer tape(maqam_, Bars(), BarSeconds());
    int bar = 0;
    for (const TableRow& section : form_) {
      const std::vector<TableRow> phrase = Phrase(section);
      for (const TableRow& line : phrase) {
        // Tells whether the section's list of players names this one; drum layers are looked up in
        // the same list.
        const auto plays = [players = section.Words("players")](const char* who) {
          return std::ranges::count(players, who) > 0;
        };
        if (plays("lead")) tape.Notes(bar, line.Words("melody"), 0, song_.Text("lead"), LeadSeat);
        if (plays("answer")) tape.Notes(bar, line.Words("melody"), 0, song_.Text("answer"), AnswerSeat);
        if (plays("bass"))
          tape.Notes(bar, song_.Words("riff"), BassShift(line.Whole("chord")), song_.Text("bass"), BassSeat);
        if (plays("chords")) PlayChord(tape, bar, line.Whole("chord"));
        // The crash marks a section's first bar. Lines are compared by address, so the loop must
        // go over `phrase` by reference; with copies neither this nor the fill below would match.
        if (plays("crash") && &line == &phrase.front()) tape.Strokes(bar, "X", "crash", {0.16f, 0.3f, 0.3f});
        for (const TableRow& drum : groove_) {
          if (plays(drum.Text("layer").c_str())) PlayDrum(tape, bar, drum, &line == &phrase.back());
        }
        ++bar;
      }
    }
    return tape.MixDown();
  }

 private:
  // The tempo is in beats per minute: at 120, a bar lasts 240 / 120 = 2 s.
  float BarSeconds() const { return BeatsPerBar * 60 / song_.Number("tempo"); }

  // Counts with the same Phrase that Play uses, so the clip's length and the music agree. A phrase
  // that is repeated in the form counts each time.
  int Bars() const {
    std::size_t bars = 0;
    for (const TableRow& section : form_) bars += Phrase(section).size();
    return static_cast<int>(bars);
  }

  std::vector<TableRow> Phrase(const TableRow& section) const {
    std::vector<TableRow> phrase = tune_;
    std::erase_if(phrase, [&](const TableRow& line) { return line.Text("phrase") != section.Text("phrase"); });
    return phrase;
  }

  /// Two octaves down; the high roots are reached from above, so that the bass stays low.
  static int BassShift(int chord) { return chord - 1 - (chord > 5 ? 3 : 2) * Octave; }

  /// The triad's notes are folded into the octave below the tonic, so that one chord moves smoothly to the next.
  void PlayChord(Sequencer& tape, int bar, int chord) const {
    // Chord 1 gives the degrees -7, -5 and -3, and chord 5 gives -3, -1 and -6, its top note
    // folded down. The voices are panned to -0.6, 0 and 0.6.
    for (const int voice : {0, 1, 2}) {
      const Seat seat{0.17f, 0.6f * (voice - 1), 0.5f};
      tape.Notes(bar, song_.Words("comping"), (chord - 1 + 2 * voice) % Octave - Octave, song_.Text("chords"), seat);
    }
  }

  // The last bar of a phrase takes the drum's "fill" column in place of its "pattern".
  static void PlayDrum(Sequencer& tape, int bar, const TableRow& drum, bool fill) {
    tape.Strokes(bar, drum.Text(fill ? "fill" : "pattern"), drum.Text("drum"),
                 {drum.Number("gain"), drum.Number("pan"), drum.Number("room")});
  }

  TableRow song_;
  std::vector<TableRow> tune_, form_, groove_;
  Maqam maqam_;
};

}  // namespace

void RegisterSongs() {
  for (const TableRow& song : ReadTable("music/songs.txt")) {
    // The row is captured by value because the callback outlives this loop. The score works out
    // the clip's length before any sample exists, and the inner callback keeps its own copy to
    // play from.
    Resources::Register<AudioClip>("Music/" + song.Text("song"), [song] {
      const Score score(song);
      return std::make_shared<AudioClip>(score.Seconds(), AudioClip::Stereo, [score] { return score.Play(); });
    });
  }
}

}  // namespace tavix::content
