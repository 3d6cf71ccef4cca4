// Reading and writing a document shaped like the figure database: a heroclix
// root holding fig elements with about fifteen attributes, six stats clicks
// each and a play tip on some. The document is made here, the same every run.
//
// The reader is also measured beside pugixml, reading the same figure databases
// (the shipped one and a generated one of 20,000 figures) into its own tree: the
// yardstick for the reader's speed. pugixml is linked by this benchmark only.
#include <benchmark/benchmark.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "FigDbGenerator.h"
#include "core/Resources.h"
#include "core/XmlDom.h"

namespace {

constexpr size_t kDocumentSize = size_t{1} << 20;

class TRandom {
 public:
  uint32_t Next(uint32_t below) {
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(State >> 33) % below;
  }

 private:
  uint64_t State = 318;
};

std::string Pick(TRandom& r, std::initializer_list<const char*> items) {
  return *(items.begin() + r.Next(static_cast<uint32_t>(items.size())));
}

void AddFigure(TXmlElement& root, TRandom& r, int n) {
  static const char kLetters[] = "IHCXJ";
  TXmlElement& fig = root.AddChild("fig");
  const std::string num = std::string(1, kLetters[n % 5]) + std::to_string(1000 + n).substr(1);
  fig.SetAttribute("num", num);
  fig.SetAttribute("name", Pick(r, {"Ironjaw", "Nightglass", "Captain Vell", "Marrow & Bone",
                                    "The \"Quiet\" One", "Sunder's Heir", "Rookie Tam"}));
  fig.SetAttribute("rank", Pick(r, {"Rookie", "Experienced", "Veteran", "Unique"}));
  fig.SetAttribute("faction", Pick(r, {"None", "Police", "Mystics,Hydra", "Skrulls"}));
  fig.SetAttribute("points", std::to_string(20 + r.Next(280)));
  fig.SetAttribute("range", std::to_string(r.Next(10)));
  fig.SetAttribute("rangedtargets", std::to_string(1 + r.Next(3)));
  fig.SetAttribute("rarity", std::to_string(1 + r.Next(8)));
  fig.SetAttribute("sculpt", num);
  fig.SetAttribute("fixedabilities", Pick(r, {"", "flight", "aquatic", "flight,aquatic"}));
  fig.SetAttribute("archenemy", Pick(r, {"", "Grey Warden", "Marrow"}));
  fig.SetAttribute("keywords", Pick(r, {"city", "mystic harbor", "street", "space"}));
  fig.SetAttribute("mount", Pick(r, {"superhero", "superhero", "supersuperhero"}));
  fig.SetAttribute("arc", std::to_string(r.Next(360)));
  fig.SetAttribute("set", Pick(r, {"core", "promo", "starter"}));
  for (int click = 1; click <= 6; ++click) {
    TXmlElement& stats = fig.AddChild("stats");
    stats.SetAttribute("hits", std::to_string(click));
    stats.SetAttribute("speed", std::to_string(4 + r.Next(8)));
    stats.SetAttribute("attack", std::to_string(7 + r.Next(5)));
    stats.SetAttribute("defense", std::to_string(13 + r.Next(5)));
    stats.SetAttribute("damage", std::to_string(1 + r.Next(4)));
    stats.SetAttribute(Pick(r, {"toughness", "stealth", "charge", "flurry", "regeneration"}),
                       "true");
  }
  if (r.Next(3) == 0)
    fig.AddChild("tip").SetText(
        "Keep this figure behind blocking terrain until its opponent <commits>, then "
        "charge & strike before the enemy's next turn.");
}

struct TSample {
  std::unique_ptr<TXmlElement> Root;
  std::string Text;
};

const TSample& Sample() {
  static const TSample sample = [] {
    TSample s;
    s.Root = std::make_unique<TXmlElement>("heroclix");
    s.Root->SetAttribute("ver", "318");
    TRandom r;
    for (int n = 0; s.Text.size() < kDocumentSize; ++n) {
      // Grow in steps, rewriting only now and then, until the text passes 1 MB.
      for (int i = 0; i < 64; ++i) AddFigure(*s.Root, r, n * 64 + i);
      s.Text = XmlWrite(*s.Root);
    }
    // The stored database closes its root under another name.
    s.Text.replace(s.Text.rfind("</heroclix>"), 11, "</mechwarrior>");
    return s;
  }();
  return sample;
}

void BM_XmlRead(benchmark::State& state) {
  const std::string& text = Sample().Text;
  for (auto _ : state) {
    auto root = XmlParse(text);
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond);

void BM_XmlWrite(benchmark::State& state) {
  const TXmlElement& root = *Sample().Root;
  size_t size = 0;
  for (auto _ : state) {
    std::string text = XmlWrite(root);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);

// Both readers run on memory the process already holds. Otherwise the C library
// hands large blocks back to the system on every free and each run pays the page
// faults of fresh memory, and its moving thresholds charge one reader for the
// frees of the other: the figures would measure the kernel, in whichever order
// the runs came.
[[maybe_unused]] const bool HeapKept = [] {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  return true;
}();

// The shipped database for the shipped figure count, else a generated one.
const std::string& Database(int64_t Figures) {
  static const std::string Shipped(GetResource("HRCLXML"));
  static const std::string Generated = [] {
    TFigDbOptions Options;
    Options.FigureCount = 20000;
    return GenerateFigureDatabase(Options);
  }();
  return Figures == ShippedFigureCount ? Shipped : Generated;
}

void BM_XmlReadDatabase(benchmark::State& State) {
  const std::string& Text = Database(State.range(0));
  for (auto _ : State) {
    auto Root = XmlParse(Text);
    benchmark::DoNotOptimize(Root.get());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(BM_XmlReadDatabase)->Arg(ShippedFigureCount)->Arg(20000)->Unit(benchmark::kMillisecond);

// pugixml with its default options, copying the text as our reader must keep its own. It
// stops at the database's last line, which closes the root under another name, with the
// whole tree built.
void BM_PugixmlReadDatabase(benchmark::State& State) {
  const std::string& Text = Database(State.range(0));
  const auto LastLine = static_cast<ptrdiff_t>(Text.rfind("</mechwarrior>"));
  for (auto _ : State) {
    pugi::xml_document Document;
    const pugi::xml_parse_result Result =
        Document.load_buffer(Text.data(), Text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!Result && Result.offset < LastLine) State.SkipWithError(Result.description());
    benchmark::DoNotOptimize(Document.first_child().internal_object());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(BM_PugixmlReadDatabase)
    ->Arg(ShippedFigureCount)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
