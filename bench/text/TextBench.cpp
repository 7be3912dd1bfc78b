// Cost of translating a term every frame, of right-to-left preparation, and of reading a table.
#include "platform/device/Log.h"
#include "platform/text/Bidi.h"
#include "platform/text/Csv.h"
#include "platform/text/Localization.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using platform::Localization;

// A story-sized table: 200 terms in English, Spanish and Arabic, some quoted with commas.
std::string make_table() {
  std::string csv = "Term,English,Spanish,Arabic\n";
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    // Each text holds a comma, so it must stay inside quotes or it would split into two columns.
    // The Arabic is spelled as UTF-8 bytes and ends in Latin letters, which gives the line both
    // writing directions.
    csv += "line" + n + ",\"Zada, look at tile " + n + "\",\"Zada, mira la casilla " + n +
           "\",\"\xD8\xB2\xD8\xA7\xD8\xAF\xD8\xA7\xD8\x8C \xD8\xA7\xD9\x86\xD8\xB8\xD8\xB1 " + n + " ABC\"\n";
  }
  return csv;
}

void BM_ParseTable(benchmark::State& state) {
  const std::string csv = make_table();
  for (auto _ : state) benchmark::DoNotOptimize(platform::parse_csv(csv));
  // The whole table is parsed once per iteration, so iterations times its size gives the
  // throughput in bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_ParseTable);

void BM_Translate(benchmark::State& state, const char* language) {
  platform::log::set_stderr(false);
  Localization texts;
  texts.load_csv(make_table(), "bench.csv");
  texts.set_language(language);
  // The table holds line0 to line199, so this term is found and the loop times a hit.
  for (auto _ : state) benchmark::DoNotOptimize(texts.translate("line150"));
}
BENCHMARK_CAPTURE(BM_Translate, spanish, "Spanish");
BENCHMARK_CAPTURE(BM_Translate, arabic_cached, "Arabic");

void BM_PrepareRtl(benchmark::State& state) {
  // Arabic, bracketed digits and Latin letters in one string make the preparation deal with
  // changes of direction, with no table lookup in the time.
  const std::string arabic =
      "\xD8\xB2\xD8\xA7\xD8\xAF\xD8\xA7\xD8\x8C \xD8\xA7\xD9\x86\xD8\xB8\xD8\xB1 (12) ABC "
      "\xD8\xA7\xD9\x84\xD9\x85\xD8\xB3\xD8\xAA\xD9\x88\xD9\x89";
  for (auto _ : state) benchmark::DoNotOptimize(platform::prepare_rtl(arabic));
}
BENCHMARK(BM_PrepareRtl);

}  // namespace

BENCHMARK_MAIN();
