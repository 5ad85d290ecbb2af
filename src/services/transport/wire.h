// Bytes in and out of a message. Every number is little-endian; counts and lengths are unsigned varints.
// A Reader that meets anything out of bounds stays failed, and yields zeros and empty strings from then on.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavix::services::wire {

// Appends to a vector that the caller owns and must keep alive; bytes already in it stay in front.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void Bool(bool value) { U8(value ? 1 : 0); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  // Values below 128 take one byte, and the largest take ten.
  void Count(std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) U8(static_cast<std::uint8_t>(value | 0x80));
    U8(static_cast<std::uint8_t>(value));
  }
  void Int(std::int64_t value) {
    // Folds the sign into the lowest bit, so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    Count((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  void F32(float value) { Raw(&value, sizeof value); }
  void F64(double value) { Raw(&value, sizeof value); }
  void Text(std::string_view text) {
    Count(text.size());
    Raw(text.data(), text.size());
  }
  void Raw(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + size);
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// Reads a view that it does not own, so the bytes must outlive it. Because a failure sticks, a
// caller can read a whole message and test Finished once at the end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  /// Sound, and nothing left over.
  bool Finished() const { return ok_ && next_ == bytes_.size(); }
  std::size_t Left() const { return ok_ ? bytes_.size() - next_ : 0; }
  void Fail() { ok_ = false; }

  std::uint8_t U8() {
    if (!Has(1)) return 0;
    return bytes_[next_++];
  }
  bool Bool() {
    const std::uint8_t value = U8();
    // Only 0 and 1 are taken; a byte of 2 fails the reader.
    if (value > 1) Fail();
    return value == 1;
  }
  std::uint64_t Count() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = U8();
      value |= std::uint64_t{byte & 0x7fu} << shift;
      // AC 02 gives 44 + (2 << 7) = 300. When the bytes run out, U8 yields 0, which ends the loop,
      // and the partial value is discarded.
      if (!(byte & 0x80)) return ok_ ? value : 0;
    }
    // Reached when a tenth byte still announces another.
    Fail();
    return 0;
  }
  /// A count that must not pass `most`, such as the length of a list.
  std::size_t Count(std::size_t most) {
    const std::uint64_t value = Count();
    // Compared in 64 bits, before the value is narrowed to size_t.
    if (value > most) Fail();
    return ok_ ? static_cast<std::size_t>(value) : 0;
  }
  std::int64_t Int() {
    const std::uint64_t value = Count();
    // Undoes Writer::Int: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
  }
  float F32() { return Fixed<float>(); }
  double F64() { return Fixed<double>(); }
  std::string Text(std::size_t longest) {
    const std::size_t size = Count(longest);
    // Checked before the string is built, so a false length cannot allocate more than the message
    // holds. After a failed Count the size is 0, and Has still refuses.
    if (!Has(size)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + next_), size);
    next_ += size;
    return text;
  }

 private:
  bool Has(std::size_t size) {
    // Since next_ never passes the end, the subtraction cannot wrap, whereas next_ + size could
    // for a huge size.
    if (ok_ && bytes_.size() - next_ >= size) return true;
    ok_ = false;
    return false;
  }
  template <class T>
  T Fixed() {
    T value{};
    if (!Has(sizeof value)) return value;
    // Copied rather than cast, because the position in the message need not be aligned for T.
    std::memcpy(&value, bytes_.data() + next_, sizeof value);
    next_ += sizeof value;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

}  // namespace tavix::services::wire
