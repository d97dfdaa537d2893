// The program file: version record, icon, manifest and PE header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

// Checks clipquote.exe as a file, without running it, in three ways: its version record through
// the version API, its icon and manifest through a module loaded as data, and its PE headers from
// the raw bytes. The tests share only the path, which is worked out once and kept for the whole
// run. VersionRecord and NtHeaders hand out pointers into a buffer, so the record or the byte
// vector must outlive what was got from it. Each test asserts that a lookup succeeded before it
// reads through the result.
const std::wstring& ProgramPath() {
  static const std::wstring path = testing_process::BesideThisProgram(L"clipquote.exe");
  return path;
}

class VersionRecord {
 public:
  VersionRecord() {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(ProgramPath().c_str(), &ignored);
    data_.resize(size);
    // A size of 0 means there is no version record to read; the second call is then skipped and
    // ok() stays false.
    ok_ = size != 0 && GetFileVersionInfoW(ProgramPath().c_str(), 0, size, data_.data());
  }
  bool ok() const { return ok_; }
  // The result points into data_ and is null when the record has no such path. The cast to T is
  // unchecked, so the caller must name the type that the path holds. `length` counts bytes for a
  // binary value such as Translation, but characters for a string.
  template <typename T>
  const T* Query(const wchar_t* path, UINT* length = nullptr) {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(data_.data(), path, &value, &size)) {
      return nullptr;
    }
    if (length != nullptr) {
      *length = size;
    }
    return static_cast<const T*>(value);
  }

 private:
  std::vector<char> data_;
  bool ok_ = false;
};

// The version's forms come from the build (cmake/Version.cmake), so that
// the test follows the version wherever it is set.
constexpr WORD kVersion[] = {CLIPQUOTE_VERSION_NUMBERS};

// Two of the version's numbers, as VS_FIXEDFILEINFO packs them in one DWORD.
DWORD Packed(const WORD* pair) { return static_cast<DWORD>(pair[0]) << 16 | pair[1]; }

TEST(ProgramFile, VersionRecordIsTheBuildsVersionInJapanese) {
  VersionRecord record;
  ASSERT_TRUE(record.ok());
  const auto* fixed = record.Query<VS_FIXEDFILEINFO>(L"\\");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwFileVersionMS, Packed(kVersion));
  EXPECT_EQ(fixed->dwFileVersionLS, Packed(kVersion + 2));
  EXPECT_EQ(fixed->dwProductVersionMS, Packed(kVersion));
  EXPECT_EQ(fixed->dwProductVersionLS, Packed(kVersion + 2));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  UINT length = 0;
  const auto* translation = record.Query<WORD>(L"\\VarFileInfo\\Translation", &length);
  ASSERT_NE(translation, nullptr);
  // One language and code page pair is two WORDs, 4 bytes; a second translation would make it 8.
  ASSERT_EQ(length, 4U);
  // 1041 is 0x0411, Japanese, and 1200 is 0x04B0, UTF-16. Together they spell the 041104b0 in the
  // string paths below, so the two must change together.
  EXPECT_EQ(translation[0], 1041);
  EXPECT_EQ(translation[1], 1200);

  for (const wchar_t* name :
       {L"\\StringFileInfo\\041104b0\\FileVersion", L"\\StringFileInfo\\041104b0\\ProductVersion"}) {
    const auto* value = record.Query<wchar_t>(name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::wstring(value), L"" CLIPQUOTE_VERSION_TEXT);
  }
}

TEST(ProgramFile, HasAnIconAndAnAsInvokerManifest) {
  HMODULE module =
      LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr);
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  ASSERT_NE(manifest, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
  // A resource has no terminating null, so the length has to come from SizeofResource.
  const std::string xml(text, SizeofResource(module, manifest));
  EXPECT_NE(xml.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(xml.find(" version=\"" CLIPQUOTE_VERSION_DOTTED "\""), std::string::npos);
  FreeLibrary(module);
  // With index -1 and no arrays, the call returns the number of icons. The sizes of one icon count
  // as one.
  EXPECT_EQ(ExtractIconExW(ProgramPath().c_str(), -1, nullptr, nullptr, 0), 1U);
}

// The icon directory as the resource holds it (GRPICONDIR and its entries).
#pragma pack(push, 2)
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colors;
  BYTE reserved;
  WORD planes;
  WORD bitsPerPixel;
  DWORD bytes;
  // The id of the RT_ICON resource with this entry's image. With 2-byte packing the entry is 14
  // bytes; default alignment would pad it to 16, and every entry after the first would be misread.
  WORD id;
};
struct IconGroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

// The pixels of an icon image, top row first.
std::vector<RGBQUAD> IconPixels(HICON icon, int size) {
  ICONINFO info{};
  // GetIconInfo makes new bitmaps for the colour and the mask; both are deleted below, or each
  // call would leak them.
  if (!GetIconInfo(icon, &info)) {
    return {};
  }
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size;
  // A negative height asks for rows from the top down.
  format.bmiHeader.biHeight = -size;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<RGBQUAD> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(size), pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // Fewer rows than asked for gives an empty vector, which the caller's size check catches.
  return rows == size ? pixels : std::vector<RGBQUAD>();
}

TEST(ProgramFile, IconHasFiveSizesOfTheRoundedSquare) {
  HMODULE module =
      LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
  ASSERT_NE(group, nullptr);
  const auto* header = static_cast<const IconGroupHeader*>(LockResource(LoadResource(module, group)));
  ASSERT_NE(header, nullptr);
  // The entries follow the 6-byte header directly.
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
  std::vector<int> sizes;
  for (WORD i = 0; i < header->count; ++i) {
    const IconGroupEntry& entry = entries[i];
    const int size = entry.width;
    sizes.push_back(size);
    SCOPED_TRACE(std::to_string(size) + " pixels");
    EXPECT_EQ(entry.height, entry.width);
    EXPECT_EQ(entry.bitsPerPixel, 32);
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3) /* RT_ICON */);
    ASSERT_NE(image, nullptr);
    auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
    // Asking for the entry's own size keeps the image from being scaled, so the pixels checked are
    // the stored ones.
    HICON icon =
        CreateIconFromResourceEx(bytes, SizeofResource(module, image), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    const std::vector<RGBQUAD> pixels = IconPixels(icon, size);
    DestroyIcon(icon);
    // Must stop the test here on a failure, as front() and back() need a pixel.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
    // Mostly clear in the rounded corners, solid blue in the middle.
    EXPECT_LT(pixels.front().rgbReserved, 128);
    EXPECT_LT(pixels.back().rgbReserved, 128);
    // Row size / 2, column size / 2: for 16 pixels, index 16 * 8 + 8 = 136.
    const RGBQUAD middle = pixels[static_cast<std::size_t>(size * (size / 2) + size / 2)];
    EXPECT_EQ(std::vector<int>({middle.rgbRed, middle.rgbGreen, middle.rgbBlue, middle.rgbReserved}),
              std::vector<int>({32, 96, 200, 255}));
  }
  FreeLibrary(module);
  // The order counts too: the directory must list the sizes from small to large.
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64}));
}

// The program file's bytes.
std::vector<char> ProgramBytes() {
  // Binary mode, as text mode would turn CR LF into LF and shift every offset. A file that does
  // not open gives no bytes, for which NtHeaders returns null.
  std::ifstream file(std::filesystem::path(ProgramPath()), std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Its PE headers, or null when `bytes` has none.
const IMAGE_NT_HEADERS32* NtHeaders(const std::vector<char>& bytes) {
  if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) {
    return nullptr;
  }
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
  // e_lfanew is signed, so a negative value is ruled out before the cast would make it huge. The
  // sum then keeps the whole header within the bytes.
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0 ||
      static_cast<std::size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS32) > bytes.size()) {
    return nullptr;
  }
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes.data() + dos->e_lfanew);
  return nt->Signature == IMAGE_NT_SIGNATURE ? nt : nullptr;
}

TEST(ProgramFile, Is32BitGuiProgram) {
  const std::vector<char> bytes = ProgramBytes();
  const IMAGE_NT_HEADERS32* nt = NtHeaders(bytes);
  ASSERT_NE(nt, nullptr);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  // 4 GB of address space on 64-bit Windows; marked as Windows' own linker
  // marks every program.
  EXPECT_NE(nt->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, 0);
  EXPECT_NE(nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, 0);
}

// Loaded at an address of Windows' choosing (ASLR), with the relocations
// that takes, and none of its data run as code (DEP): no section is both
// written and run.
TEST(ProgramFile, LoadsAnywhereAndRunsNoData) {
  const std::vector<char> bytes = ProgramBytes();
  const IMAGE_NT_HEADERS32* nt = NtHeaders(bytes);
  ASSERT_NE(nt, nullptr);
  EXPECT_NE(nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, 0);
  EXPECT_EQ(nt->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED, 0);
  EXPECT_GT(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0U);
  EXPECT_NE(nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT, 0);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  // Proves that the section table ends within the file before the loop reads it.
  ASSERT_LE(reinterpret_cast<const char*>(section + nt->FileHeader.NumberOfSections), bytes.data() + bytes.size());
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    // A name of all eight bytes has no terminating null, so the message below stops at the first
    // null or after eight.
    const auto* name = reinterpret_cast<const char*>(section->Name);
    const DWORD writtenAndRun = IMAGE_SCN_MEM_WRITE | IMAGE_SCN_MEM_EXECUTE;
    // Compared with both bits, so a section that is only written or only run passes.
    EXPECT_NE(section->Characteristics & writtenAndRun, writtenAndRun)
        << std::string(name, std::find(name, name + IMAGE_SIZEOF_SHORT_NAME, '\0'));
  }
}

}  // namespace
