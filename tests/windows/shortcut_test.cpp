// The way the README gives for a prefix that ends with a blank ("> "): a
// shortcut written by a script through WScript.Shell, the object that
// PowerShell's New-Object -ComObject WScript.Shell gives too. The shortcut
// keeps the blank, and the program started from it quotes with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/exit_status.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"

// After windows.h, which run_program.h brings.
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace {

namespace cb = testing_clipboard;
namespace process = testing_process;
namespace fs = std::filesystem;

// A JScript string literal of `text`.
std::wstring ScriptString(const std::wstring& text) {
  std::wstring literal = L"\"";
  for (const wchar_t unit : text) {
    if (unit == L'\\' || unit == L'"') {
      literal += L'\\';
    }
    literal += unit;
  }
  return literal + L"\"";
}

// Writes `script` in the ANSI code page, the one encoding that Windows
// Script Host and Wine's both read.
void WriteScript(const fs::path& path, const std::wstring& script) {
  const int length = static_cast<int>(script.size());
  std::string ansi(
      static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, script.data(), length, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_ACP, 0, script.data(), length, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
  FILE* file = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(ansi.data(), 1, ansi.size(), file);
  std::fclose(file);
}

std::wstring SystemProgram(const wchar_t* name) {
  wchar_t directory[MAX_PATH] = {};
  GetSystemDirectoryW(directory, MAX_PATH);
  return std::wstring(directory) + L"\\" + name;
}

struct ShortcutTarget {
  std::wstring path;
  std::wstring arguments;
};

// What the shortcut starts, read through IShellLink as the shell reads it.
ShortcutTarget ReadShortcut(const fs::path& shortcut) {
  ShortcutTarget target;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    ADD_FAILURE() << "no IShellLinkW";
    return target;
  }
  IPersistFile* file = nullptr;
  wchar_t text[INFOTIPSIZE] = {};
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) && SUCCEEDED(link->GetPath(text, INFOTIPSIZE, nullptr, 0))) {
      target.path = text;
      if (SUCCEEDED(link->GetArguments(text, INFOTIPSIZE))) {
        target.arguments = text;
      }
    }
    file->Release();
  }
  link->Release();
  return target;
}

TEST(Shortcut, WrittenByAScriptKeepsTheTrailingBlankOfItsPrefix) {
  const fs::path work = fs::temp_directory_path() / L"clipquote-shortcut-test";
  fs::create_directories(work);
  const fs::path shortcut = work / L"quote.lnk";
  const fs::path script = work / L"make-shortcut.js";
  fs::remove(shortcut);
  WriteScript(script, L"var link = new ActiveXObject(\"WScript.Shell\").CreateShortcut(" +
                          ScriptString(shortcut.wstring()) + L");\r\nlink.TargetPath = " +
                          ScriptString(process::BesideThisProgram(L"clipquote.exe")) +
                          L";\r\nlink.Arguments = \"> \";\r\nlink.Save();\r\n");
  ASSERT_EQ(process::RunProgramAt(SystemProgram(L"wscript.exe"),
                                  L"wscript.exe //B //Nologo \"" + script.wstring() + L"\"", 30000)
                .exitCode,
            0U);
  ASSERT_TRUE(fs::exists(shortcut));

  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  const ShortcutTarget target = ReadShortcut(shortcut);
  CoUninitialize();
  EXPECT_EQ(target.arguments, L"> ");

  // The command line the shell makes of a shortcut: the quoted path, a blank, the arguments.
  cb::SetText(u"a\r\nb");
  EXPECT_EQ(process::RunProgramAt(target.path, L"\"" + target.path + L"\" " + target.arguments, 30000).exitCode,
            static_cast<DWORD>(clipquote::ExitStatus::kSuccess));
  EXPECT_EQ(cb::ReadText(), u"> a\r\n> b");
  fs::remove_all(work);
}

}  // namespace
