// Reading and writing a document shaped like the figure database: a heroclix
// root holding fig elements with about fifteen attributes, six stats clicks
// each and a play tip on some. The document is made here, the same every run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/XmlDom.h"

namespace {

// Times the XML reader and writer on one shared sample of at least 1,048,576 bytes. The sample is
// built once from a fixed-seed generator, as an element tree and as that tree's text; the read
// benchmark parses the text, the write benchmark serializes the tree. Both fetch the sample before
// their timed loop, so building it is not measured.
constexpr size_t DocumentSize = size_t{1} << 20;

class TRandom {
 public:
  // Returns 0 to Below - 1; Below must not be zero, since it divides. The state wraps modulo 2^64,
  // and the shift keeps its upper 31 bits because the low bits of such a generator repeat quickly.
  uint32_t Next(uint32_t Below) {
    FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(FState >> 33) % Below;
  }

 private:
  uint64_t FState = 318;
};

std::string Pick(TRandom& R, std::initializer_list<const char*> Items) {
  return *(Items.begin() + R.Next(static_cast<uint32_t>(Items.size())));
}

// Each statement draws at most once, so the values do not depend on argument evaluation order;
// adding or moving a draw changes everything generated after it.
void AddFigure(TXmlElement& Root, TRandom& R, int N) {
  static const char Letters[] = "IHCXJ";
  TXmlElement& Fig = Root.AddChild("fig");
  // N = 7 gives letter C (7 % 5 = 2) and "1007" without its first digit: "C007".
  const std::string Num = std::string(1, Letters[N % 5]) + std::to_string(1000 + N).substr(1);
  Fig.SetAttribute("num", Num);
  Fig.SetAttribute("name", Pick(R, {"Ironjaw", "Nightglass", "Captain Vell", "Marrow & Bone",
                                    "The \"Quiet\" One", "Sunder's Heir", "Rookie Tam"}));
  Fig.SetAttribute("rank", Pick(R, {"Rookie", "Experienced", "Veteran", "Unique"}));
  Fig.SetAttribute("faction", Pick(R, {"None", "Police", "Mystics,Hydra", "Skrulls"}));
  Fig.SetAttribute("points", std::to_string(20 + R.Next(280)));
  Fig.SetAttribute("range", std::to_string(R.Next(10)));
  Fig.SetAttribute("rangedtargets", std::to_string(1 + R.Next(3)));
  Fig.SetAttribute("rarity", std::to_string(1 + R.Next(8)));
  Fig.SetAttribute("sculpt", Num);
  Fig.SetAttribute("fixedabilities", Pick(R, {"", "flight", "aquatic", "flight,aquatic"}));
  Fig.SetAttribute("archenemy", Pick(R, {"", "Grey Warden", "Marrow"}));
  Fig.SetAttribute("keywords", Pick(R, {"city", "mystic harbor", "street", "space"}));
  // Listed twice, "superhero" comes up about two times in three.
  Fig.SetAttribute("mount", Pick(R, {"superhero", "superhero", "supersuperhero"}));
  Fig.SetAttribute("arc", std::to_string(R.Next(360)));
  Fig.SetAttribute("set", Pick(R, {"core", "promo", "starter"}));
  for (int Click = 1; Click <= 6; ++Click) {
    TXmlElement& Stats = Fig.AddChild("stats");
    Stats.SetAttribute("hits", std::to_string(Click));
    Stats.SetAttribute("speed", std::to_string(4 + R.Next(8)));
    Stats.SetAttribute("attack", std::to_string(7 + R.Next(5)));
    Stats.SetAttribute("defense", std::to_string(13 + R.Next(5)));
    Stats.SetAttribute("damage", std::to_string(1 + R.Next(4)));
    Stats.SetAttribute(Pick(R, {"toughness", "stealth", "charge", "flurry", "regeneration"}),
                       "true");
  }
  // About one figure in three gets a tip, whose < and & the writer has to escape.
  if (R.Next(3) == 0)
    Fig.AddChild("tip").Text =
        "Keep this figure behind blocking terrain until its opponent <commits>, then "
        "charge & strike before the enemy's next turn.";
}

struct TSample {
  std::unique_ptr<TXmlElement> Root;
  std::string Text;
};

const TSample& Sample() {
  static const TSample Built = [] {
    TSample S;
    S.Root = std::make_unique<TXmlElement>("heroclix");
    S.Root->SetAttribute("ver", "318");
    TRandom R;
    for (int N = 0; S.Text.size() < DocumentSize; ++N) {
      // Grow in steps, rewriting only now and then, until the text passes 1 MB.
      for (int I = 0; I < 64; ++I) AddFigure(*S.Root, R, N * 64 + I);
      // Replaces the whole text each round, so the root's closing tag can only be changed after
      // the loop.
      S.Text = XmlWrite(*S.Root);
    }
    // The stored database closes its root under another name.
    S.Text.replace(S.Text.rfind("</heroclix>"), 11, "</mechwarrior>");
    return S;
  }();
  return Built;
}

void BMXmlRead(benchmark::State& State) {
  const std::string& Document = Sample().Text;
  for (auto _ : State) {
    // The tree is freed at the end of each pass, so its destruction is timed too.
    auto Root = XmlParse(Document);
    benchmark::DoNotOptimize(Root.get());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Document.size()));
}
BENCHMARK(BMXmlRead)->Unit(benchmark::kMillisecond);

void BMXmlWrite(benchmark::State& State) {
  const TXmlElement& SampleRoot = *Sample().Root;
  // Outlives the loop's string; the tree never changes, so the last size holds for every pass.
  size_t Size = 0;
  for (auto _ : State) {
    std::string Text = XmlWrite(SampleRoot);
    Size = Text.size();
    benchmark::DoNotOptimize(Text.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Size));
}
BENCHMARK(BMXmlWrite)->Unit(benchmark::kMillisecond);

}  // namespace
