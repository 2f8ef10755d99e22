#include "xml/XmlOpenTagStack.h"

#include "xml/XmlNames.h"

namespace {

constexpr uint64_t kHashBasis = 14695981039346656037ull;
constexpr uint64_t kHashPrime = 1099511628211ull;

// Works left to right, so the running value after n characters is the hash of that n-character
// prefix; LookUpInnermost relies on this.
constexpr uint64_t HashStep(uint64_t hash, char16_t c) { return (hash ^ c) * kHashPrime; }

uint64_t Hash(VxStringView name) {
  uint64_t hash = kHashBasis;
  for (char16_t c : name) {
    hash = HashStep(hash, c);
  }
  return hash;
}

// Where NameMatches lets a name end inside the given text.
constexpr bool EndsMatchedName(char16_t c) {
  return c == u' ' || c == u'=' || c == u'/' || c == u'[' || c == u']';
}

// Per thread, the room of a stack no longer needed: the next stack takes it over, so that
// parsing one document after another allocates nothing for it.
constexpr size_t kSpareLimit = 4096;
struct SpareEntries {
  std::vector<XmlOpenTagStack::Entry> entries;
  ~SpareEntries();
};
// Trivially destructible, so stacks destroyed after the thread's spare can still ask.
thread_local bool spareAlive = true;
thread_local SpareEntries spare;
SpareEntries::~SpareEntries() { spareAlive = false; }

}  // namespace

XmlOpenTagStack::XmlOpenTagStack(VxStringView text) : text_(text) {
  if (spareAlive) {
    entries_.swap(spare.entries);
  }
  if (entries_.capacity() < 6) {
    entries_.reserve(6);
  }
}

XmlOpenTagStack::~XmlOpenTagStack() {
  if (spareAlive && entries_.capacity() <= kSpareLimit && entries_.capacity() > spare.entries.capacity()) {
    entries_.clear();
    spare.entries.swap(entries_);
  }
}

void XmlOpenTagStack::PushSlowly(const Entry& entry) {
  if (entries_.size() == entries_.capacity()) {
    entries_.reserve(2 * entries_.capacity() + 6);
  }
  entries_.push_back(entry);
  if (indexed_) {
    IndexEntry(entries_.size() - 1);
  }
}

void XmlOpenTagStack::PopIndexed() {
  {
    // Undoes IndexEntry: the next lower entry with this hash becomes innermost again, or the hash
    // disappears.
    const size_t below = below_.back();
    if (below == kNone) {
      innermost_.erase(hashes_.back());
    } else {
      innermost_[hashes_.back()] = below;
    }
    hashes_.pop_back();
    below_.pop_back();
  }
  entries_.pop_back();
  // Building needs 65 entries and dropping happens at 31, so a depth hovering around either limit
  // does not rebuild the index repeatedly.
  if (entries_.size() < kIndexedDepth / 2) {
    DropIndex();
  }
}

size_t XmlOpenTagStack::FindInnermost(VxStringView given) {
  if (entries_.size() <= kIndexedDepth) {
    return ScanInnermost(given);
  }
  if (!indexed_) {
    BuildIndex();
  }
  return LookUpInnermost(given);
}

size_t XmlOpenTagStack::ScanInnermost(VxStringView given) const {
  for (size_t depth = entries_.size(); depth-- > 0;) {
    if (xml::NameMatches(NameOf(entries_[depth]), given)) {
      return depth;
    }
  }
  return kNone;
}

// A name matches `given` exactly when it equals one of given's prefixes that end where a
// matched name may end; each such prefix is looked up by its hash.
size_t XmlOpenTagStack::LookUpInnermost(VxStringView given) const {
  size_t best = kNone;
  auto consider = [&](size_t length, uint64_t hash) {
    const auto found = innermost_.find(hash);
    if (length == 0 || found == innermost_.end()) {
      return;
    }
    const VxStringView prefix = given.substr(0, length);
    // Different names can share a hash, so the text decides. The chain leads downwards and is left
    // once it cannot beat best.
    for (size_t depth = found->second; depth != kNone && (best == kNone || depth > best);
         depth = below_[depth]) {
      if (NameOf(entries_[depth]) == prefix) {
        best = depth;
        return;
      }
    }
  };
  uint64_t hash = kHashBasis;
  for (size_t i = 0; i < given.size(); ++i) {
    if (EndsMatchedName(given[i])) {
      consider(i, hash);
    }
    hash = HashStep(hash, given[i]);
  }
  consider(given.size(), hash);
  return best;
}

void XmlOpenTagStack::BuildIndex() {
  DropIndex();
  indexed_ = true;
  hashes_.reserve(entries_.capacity());
  below_.reserve(entries_.capacity());
  for (size_t depth = 0; depth < entries_.size(); ++depth) {
    IndexEntry(depth);
  }
}

// Must be called in ascending depth, as both vectors append. Names a, b, a give below_ = kNone,
// kNone, 0 and leave depth 2 as innermost for a.
void XmlOpenTagStack::IndexEntry(size_t depth) {
  hashes_.push_back(Hash(NameOf(entries_[depth])));
  const auto [slot, inserted] = innermost_.try_emplace(hashes_.back(), depth);
  below_.push_back(inserted ? kNone : slot->second);
  slot->second = depth;
}

void XmlOpenTagStack::DropIndex() {
  indexed_ = false;
  hashes_.clear();
  below_.clear();
  innermost_.clear();
}
