// What describes the text goes back beside the quoted text byte for byte:
// its locale, and the markers that keep a secret out of clipboard history,
// cloud sync and clipboard viewers. Nothing is added that was not there.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"

namespace {

namespace cb = testing_clipboard;
namespace process = testing_process;
using clipquote::ExitStatus;

// Quotes a clipboard of text and `extra` formats, and checks the text came
// back quoted with exactly the formats of `extra` beside it.
void ExpectQuotedBeside(const cb::Contents& extra) {
  cb::Contents contents = {{CF_UNICODETEXT, cb::TextBlock(u"secret\r\nline")}};
  contents.insert(contents.end(), extra.begin(), extra.end());
  cb::Set(contents);
  const cb::Contents before = cb::Read();
  EXPECT_EQ(process::RunClipquote(L"").exitCode, static_cast<DWORD>(ExitStatus::kSuccess));
  const cb::Contents after = cb::Read();
  std::printf("%s-> %s\n", cb::Describe(before).c_str(), cb::Describe(after).c_str());
  SCOPED_TRACE(cb::Describe(after));
  EXPECT_EQ(cb::ReadText(), u">secret\r\n>line");
  auto formats = cb::ById(after);
  for (const cb::Format& format : extra) {
    ASSERT_EQ(formats.count(format.id), 1U) << "format " << format.id << " is gone";
    EXPECT_EQ(formats[format.id], format.bytes) << "format " << format.id;
  }
  for (const cb::Format& marker : cb::PrivacyMarkers()) {
    bool wasThere = false;
    for (const cb::Format& format : extra) {
      wasThere = wasThere || format.id == marker.id;
    }
    EXPECT_EQ(formats.count(marker.id), wasThere ? 1U : 0U) << "marker " << marker.id;
  }
}

TEST(CarriedFormats, EachPrivacyMarkerStaysAsItWas) {
  for (const cb::Format& marker : cb::PrivacyMarkers()) {
    SCOPED_TRACE("marker " + std::to_string(marker.id));
    ExpectQuotedBeside({marker});
  }
}

TEST(CarriedFormats, AllPrivacyMarkersTogetherWithTheLocale) {
  cb::Contents extra = cb::PrivacyMarkers();
  extra.push_back({CF_LOCALE, cb::LocaleBlock(0x0411)});
  ExpectQuotedBeside(extra);
}

TEST(CarriedFormats, NoMarkerIsAdded) { ExpectQuotedBeside({}); }

TEST(CarriedFormats, MalformedLocaleIsKeptAndDoesNotStopTheQuoting) {
  // Windows and Wine ignore a locale too short to hold an LCID; so does the
  // quoting, which keeps it as it is.
  ExpectQuotedBeside({{CF_LOCALE, {0x11, 0x04}}});
}

}  // namespace
