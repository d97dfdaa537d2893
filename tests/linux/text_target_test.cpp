/*
 * Checks which text atom is picked from those a clipboard owner offers, and which requested atoms
 * a held text can answer. Both checks run on plain numbers from one shared atom table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linux/x11/text_target.h"

namespace clipquote::x11 {
namespace {

// Members not set here stay zero. The three values need only differ from each other, from kImage
// and from the predefined XCB_ATOM_STRING.
ServeAtoms SomeAtoms() {
  ServeAtoms atoms{};
  atoms.utf8String = 301;
  atoms.textPlainUtf8 = 302;
  atoms.targets = 303;
  return atoms;
}

constexpr xcb_atom_t kImage = 400;

TEST(TextTarget, TheBestTextTargetOfThoseOffered) {
  const ServeAtoms atoms = SomeAtoms();
  struct Case {
    std::vector<xcb_atom_t> offered;
    xcb_atom_t chosen;
  };
  // The best target never comes first, so taking the owner's first text type would fail every row.
  const std::vector<Case> cases = {
      {{atoms.targets, XCB_ATOM_STRING, atoms.textPlainUtf8, atoms.utf8String}, atoms.utf8String},
      {{XCB_ATOM_STRING, atoms.textPlainUtf8, kImage}, atoms.textPlainUtf8},
      {{kImage, XCB_ATOM_STRING}, XCB_ATOM_STRING},
  };
  for (const Case& c : cases) {
    const auto target = ChooseTextTarget(c.offered, atoms);
    // Asserted, since the lines below dereference the optional.
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->atom, c.chosen);
    EXPECT_EQ(target->encoding, c.chosen == XCB_ATOM_STRING ? TextEncoding::kLatin1 : TextEncoding::kUtf8);
  }
}

TEST(TextTarget, NoTextTargetAmongImagesAlone) {
  const ServeAtoms atoms = SomeAtoms();
  const std::vector<xcb_atom_t> offered = {atoms.targets, kImage};
  EXPECT_FALSE(ChooseTextTarget(offered, atoms).has_value());
}

// A match needs the same encoding, not the same atom: utf8String answers textPlainUtf8, but
// neither UTF-8 nor Latin-1 text answers for the other.
TEST(TextTarget, TheUtf8TypesStandForEachOtherButNotForLatin1) {
  const ServeAtoms atoms = SomeAtoms();
  const TextTarget utf8{atoms.utf8String, TextEncoding::kUtf8};
  const TextTarget latin1{XCB_ATOM_STRING, TextEncoding::kLatin1};
  EXPECT_TRUE(IsTextOf(utf8, atoms.textPlainUtf8, atoms));
  EXPECT_FALSE(IsTextOf(utf8, XCB_ATOM_STRING, atoms));
  EXPECT_FALSE(IsTextOf(latin1, atoms.utf8String, atoms));
  EXPECT_FALSE(IsTextOf(utf8, kImage, atoms));
}

}  // namespace
}  // namespace clipquote::x11
