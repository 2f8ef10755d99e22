// The add-in library's COM entry points and class factory, as the host meets them.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "contract/IvxProbeSystem.h"
#include "tests/support/AddInFixture.h"

namespace e2e {
namespace {

// The names the library's dynamic symbol table defines for others to use.
std::set<std::string> ExportedNames(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The whole file is read into memory first. A path that cannot be opened gives an empty vector,
  // which fails the first bounds check below, so the caller gets an empty set instead of an error.
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The size is compared with what is left after the offset, because adding offset and size could
  // wrap around for large header values. With 100 bytes, offset 90 and size 20 the test is 20 <=
  // 10, so the range is refused.
  auto fits = [&](uint64_t offset, uint64_t size) {
    return offset <= bytes.size() && size <= bytes.size() - offset;
  };
  std::set<std::string> names;
  Elf64_Ehdr header;
  if (!fits(0, sizeof header)) return names;
  std::memcpy(&header, bytes.data(), sizeof header);
  // The last condition covers the whole section header table. That is what lets section() below
  // copy an entry without a check of its own, as long as the index is less than e_shnum.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_shentsize != sizeof(Elf64_Shdr) ||
      !fits(header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr)))
    return names;
  auto section = [&](size_t index) {
    // The entry is copied out rather than read through a cast pointer, since an offset taken from
    // the file need not be aligned for the structure.
    Elf64_Shdr entry;
    std::memcpy(&entry, bytes.data() + header.e_shoff + index * sizeof entry, sizeof entry);
    return entry;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    // For a dynamic symbol table sh_link is the index of its string table. It comes from the file,
    // so it must pass the range check before section() may use it.
    if (symbols.sh_type != SHT_DYNSYM || symbols.sh_link >= header.e_shnum) continue;
    const Elf64_Shdr strings = section(symbols.sh_link);
    if (!fits(symbols.sh_offset, symbols.sh_size) || !fits(strings.sh_offset, strings.sh_size)) continue;
    // Entry 0 of an ELF symbol table is a reserved empty one, so the walk starts at the second. A
    // partial entry at the end is ignored: with 24-byte entries and a section of 60 bytes, 24 is
    // read and 48 is not, because 48 + 24 exceeds 60.
    for (uint64_t at = sizeof(Elf64_Sym); at + sizeof(Elf64_Sym) <= symbols.sh_size;
         at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes.data() + symbols.sh_offset + at, sizeof symbol);
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      const unsigned visibility = ELF64_ST_VISIBILITY(symbol.st_other);
      // Undefined symbols are those the library imports. The check on st_name also keeps the
      // subtraction in the strnlen call below from wrapping.
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.sh_size) continue;
      if (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE) continue;
      // Hidden and internal symbols cannot be bound from another module even when their binding is
      // global, so they do not count as exports.
      if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
      const char* name = bytes.data() + strings.sh_offset + symbol.st_name;
      // The length is limited to the rest of the string section, so a name without a terminator
      // cannot run past it.
      names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
    }
  }
  return names;
}

class ComEntryTest : public AddInFixture {};

TEST_F(ComEntryTest, TheLibraryExportsOnlyItsFourEntryPoints) {
  // Equality works both ways: an additional symbol that becomes visible fails the test just as a
  // lost entry point does, and so does a file that could not be read, through its empty set.
  EXPECT_EQ(ExportedNames(VX_ADDIN_PATH),
            (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                   "DllUnregisterServer"}));
}

TEST_F(ComEntryTest, AnotherClassIdIsNotAvailableAndCreatesNothing) {
  const GUID other = {0x5BB612DB, 0x48AE, 0x4125, {0xB3, 0x17, 0x05, 0x91, 0x4B, 0xCB, 0x77, 0x29}};
  // The fixture's own address serves as a non-null marker. It shows whether the call wrote to the
  // out pointer: a refused class leaves it alone, while a refused interface, tested further down,
  // sets it to null.
  void* out = this;
  EXPECT_EQ(library->GetClassObject(other, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, this);
  EXPECT_EQ(library->GetClassObject(IID_IvxProbeAddIn, IID_IUnknown, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, this);
  // S_OK here means that neither refused request left an object counted.
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

TEST_F(ComEntryTest, TheFactoryAnswersItsTwoInterfacesOnly) {
  void* unknown = nullptr;
  ASSERT_EQ(library->GetClassObject(CLSID_vxProbeAddInV7108, IID_IUnknown, &unknown), S_OK);
  ASSERT_NE(unknown, nullptr);
  auto* factory = static_cast<IClassFactory*>(unknown);
  EXPECT_EQ(library->CanUnloadNow(), S_FALSE);

  void* same = nullptr;
  ASSERT_EQ(factory->QueryInterface(IID_IClassFactory, &same), S_OK);
  // QueryInterface gives the same address for both interfaces, which also bears out the cast from
  // the IUnknown pointer above.
  EXPECT_EQ(same, unknown);
  void* other = this;
  EXPECT_EQ(factory->QueryInterface(IID_IvxProbeAddIn, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  // The references so far are one from GetClassObject and one from QueryInterface, so AddRef makes
  // three. The failed query for IvxProbeAddIn added none.
  EXPECT_EQ(factory->AddRef(), 3u);
  EXPECT_EQ(factory->Release(), 2u);
  EXPECT_EQ(factory->Release(), 1u);
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(library->CanUnloadNow(), S_OK);

  // Asking the class for an interface a factory lacks destroys the new factory again.
  void* none = this;
  EXPECT_EQ(library->GetClassObject(CLSID_vxProbeAddInV7108, IID_IvxProbeAddIn, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

TEST_F(ComEntryTest, AServerLockKeepsTheLibraryLoadedAfterTheFactoryIsGone) {
  IClassFactory* factory = library->ClassFactory();
  ASSERT_NE(factory, nullptr);
  // The lock is counted for the library and not for the factory that set it: it outlives this
  // factory, and a different factory takes it away again below.
  EXPECT_EQ(factory->LockServer(1), S_OK);
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(library->CanUnloadNow(), S_FALSE);

  factory = library->ClassFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->LockServer(0), S_OK);
  EXPECT_EQ(library->CanUnloadNow(), S_FALSE);  // the factory itself still counts
  factory->Release();
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

struct InterfaceCase {
  const char* name;
  GUID iid;
  HRESULT expected;
};

// The refused rows are an interface that belongs to the factory, one that belongs to the host, and
// a class id used in place of an interface id.
const InterfaceCase kInterfaces[] = {
    {"IUnknown", IID_IUnknown, S_OK},
    {"IvxProbeAddIn", IID_IvxProbeAddIn, S_OK},
    {"IvxProbeAddIn2", IID_IvxProbeAddIn2, S_OK},
    {"IClassFactory", IID_IClassFactory, E_NOINTERFACE},
    {"IvxProbeSystem", IID_IvxProbeSystem, E_NOINTERFACE},
    {"the class id", CLSID_vxProbeAddInV7108, E_NOINTERFACE},
};

TEST_F(ComEntryTest, CreateInstanceAnswersTheAddInInterfacesAndDestroysTheObjectOtherwise) {
  for (const InterfaceCase& c : kInterfaces) {
    SCOPED_TRACE(c.name);
    IClassFactory* factory = library->ClassFactory();
    ASSERT_NE(factory, nullptr);
    void* object = this;
    EXPECT_EQ(factory->CreateInstance(nullptr, c.iid, &object), c.expected);
    // The factory goes before the checks, so the CanUnloadNow answers below depend on the created
    // object alone.
    factory->Release();
    if (c.expected == S_OK) {
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(library->CanUnloadNow(), S_FALSE);
      // A result of 0 shows that CreateInstance handed over exactly one reference, whichever
      // interface was asked for.
      EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u);
    } else {
      EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(library->CanUnloadNow(), S_OK);
  }
}

TEST_F(ComEntryTest, CreateInstanceRefusesAggregationAndANullOutPointer) {
  IClassFactory* factory = library->ClassFactory();
  ASSERT_NE(factory, nullptr);
  ForeignObject outer;
  void* object = this;
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  // Unlike a refused class id, a refused aggregation clears the out pointer.
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IvxProbeAddIn, nullptr), E_POINTER);
  factory->Release();
  // The outer object must be left with its original reference, so the refusal may not keep one.
  EXPECT_EQ(outer.references, 1);
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

TEST_F(ComEntryTest, RegistrationIsRefusedAndWritesNothing) {
  // The registry starts with an entry so that both removing and adding something would show up in
  // the byte comparison.
  WriteRegistry("[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"V7108\"\r\n");
  const std::string before = RegistryBytes();
  EXPECT_EQ(library->RegisterServer(), E_FAIL);
  EXPECT_EQ(library->UnregisterServer(), E_FAIL);
  EXPECT_EQ(RegistryBytes(), before);
  // The folder must still hold one entry, so a file written beside the registry would be noticed
  // too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

TEST(AddInLibraryLoad, AMissingOrForeignFileIsAClearError) {
  std::string error;
  EXPECT_FALSE(sim::AddInLibrary::Load("/nonexistent/vxProbeAddInV7108.so", error));
  EXPECT_NE(error.find("cannot load /nonexistent/vxProbeAddInV7108.so"), std::string::npos) << error;
  // A shared library without the entry points.
  EXPECT_FALSE(sim::AddInLibrary::Load("libm.so.6", error));
  // The C math library loads without trouble, so this error comes from the search for the entry
  // points and not from loading.
  EXPECT_NE(error.find("has no entry point DllGetClassObject"), std::string::npos) << error;
}

}  // namespace
}  // namespace e2e
