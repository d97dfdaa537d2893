// The program file: version record, icon, manifest and PE header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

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
    ok_ = size != 0 && GetFileVersionInfoW(ProgramPath().c_str(), 0, size, data_.data());
  }
  bool ok() const { return ok_; }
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
  ASSERT_EQ(length, 4U);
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
  const std::string xml(text, SizeofResource(module, manifest));
  EXPECT_NE(xml.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(xml.find(" version=\"" CLIPQUOTE_VERSION_DOTTED "\""), std::string::npos);
  FreeLibrary(module);
  EXPECT_EQ(ExtractIconExW(ProgramPath().c_str(), -1, nullptr, nullptr, 0), 1U);
}

TEST(ProgramFile, Is32BitGuiProgram) {
  std::ifstream file(std::filesystem::path(ProgramPath()), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), sizeof(IMAGE_DOS_HEADER));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
  ASSERT_EQ(dos->e_magic, IMAGE_DOS_SIGNATURE);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes.data() + dos->e_lfanew);
  ASSERT_EQ(nt->Signature, IMAGE_NT_SIGNATURE);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  // 4 GB of address space on 64-bit Windows; marked as Windows' own linker
  // marks every program.
  EXPECT_NE(nt->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, 0);
  EXPECT_NE(nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, 0);
}

}  // namespace
