// A number plate's string, as records and other players bring it: it always reads as some country's plate, whose
// fields format to a string that reads as the same plate, and prices without fault.
#include "fuzz/fuzz.h"
#include "game/plates/plate_rules.h"

using namespace tavix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::TextOf(data, size);
  const plates::ParsedPlate plate = plates::Parse(text);
  fuzz::Expect(plates::SpecOf(static_cast<int>(plate.country)) != nullptr, "a plate has one of the fifteen countries");
  const std::string formatted = plates::Format(plate.country, plate.fields);
  const plates::ParsedPlate again = plates::Parse(formatted);
  fuzz::Expect(again.country == plate.country, "a formatted plate keeps its country");
  if (!plate.placeholder) fuzz::Expect(again.fields == plate.fields, "a formatted plate keeps its fields");
  (void)plates::Value(plate.country, plate.fields);
  (void)plates::Problem(plate.country, plate.fields);
  return 0;
}
