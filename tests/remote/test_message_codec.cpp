/*
 * Checks the text format remote games exchange, from single padded fields up to the full setup
 * message, plus the conversion of typed text to a port number. Most tests run a table of cases
 * through one function and print the offending input on failure. The setup tests share
 * SampleSetup, whose cards count down from 100, so the card expected at a given text offset can be
 * computed. That deal is built into text, checked, parsed back and compared, and then damaged one
 * field at a time.
 */
#include <gtest/gtest.h>

#include <string>

#include "remote/message_codec.h"

namespace {

// PaddedSlot and PaddedCard pad to two and four characters. BlankedNumber puts one blank before
// the number whatever its length, so "disc 7" has six characters and "disc 17" seven.
TEST(MessageCodec, FieldEncodings) {
  struct Case {
    std::string built, expected;
  };
  const Case cases[] = {
      {PaddedSlot(1), " 1"},           {PaddedSlot(7), " 7"},          {PaddedSlot(10), "10"},
      {PaddedSlot(20), "20"},          {BlankedNumber(0), " 0"},       {BlankedNumber(7), " 7"},
      {BlankedNumber(17), " 17"},      {PaddedCard(0), "   0"},        {PaddedCard(5), "   5"},
      {PaddedCard(10), "  10"},        {PaddedCard(99), "  99"},       {PaddedCard(100), " 100"},
      {"disc" + BlankedNumber(7), "disc 7"},                           {"disc" + BlankedNumber(17), "disc 17"},
      {"swit" + PaddedSlot(3) + PaddedSlot(12), "swit 312"},          {"take" + PaddedSlot(20) + PaddedSlot(1), "take20 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// -1 marks an unreadable field, while 0 is a normal result, so a slot's lower bound needs a
// separate check: "card 0" reads as 0 yet is bad data.
TEST(MessageCodec, ReadFieldIgnoresLeadingBlanksOnly) {
  struct Case {
    const char* field;
    int value;
  };
  const Case cases[] = {{" 7", 7}, {"17", 17}, {" 100", 100}, {"   5", 5}, {"   0", 0}, {"07", 7},
                        {"  ", -1}, {"", -1},   {"c7", -1},    {"7 ", -1},  {" 1 0", -1}};
  for (const Case& c : cases) EXPECT_EQ(ReadField(c.field), c.value) << '"' << c.field << '"';
}

// Tags are case-sensitive and match on the first four characters, so "invite" counts as "invi". A
// slot must also fit the given stack size: "disc 17" passes with 20 slots but not with 10. In
// "disc7" the last two characters are "c7", which is no number.
TEST(MessageCodec, CheckMessage) {
  struct Case {
    const char* text;
    int stackSize;
    MessageTag tag;
  };
  const Case cases[] = {
      {"invi", 10, MessageTag::Invi},      {"invite", 10, MessageTag::Invi},    {"acce", 10, MessageTag::Acce},
      {"reje", 10, MessageTag::Reje},      {"clea", 10, MessageTag::Clea},      {"clic", 10, MessageTag::Clic},
      {"look", 10, MessageTag::Look},      {"pass", 10, MessageTag::Pass},      {"quit", 10, MessageTag::Quit},
      {"quit now", 10, MessageTag::Quit},  {"exit", 10, MessageTag::Exit},      {"Invi", 10, MessageTag::BadData},
      {"INVI", 10, MessageTag::BadData},   {"inv", 10, MessageTag::BadData},    {"", 10, MessageTag::BadData},
      {"hello", 10, MessageTag::BadData},
      // Slot fields: the last two characters, 1..StackSize.
      {"disc 7", 10, MessageTag::Disc},    {"disc 17", 20, MessageTag::Disc},   {"disc 17", 10, MessageTag::BadData},
      {"draw10", 10, MessageTag::Draw},    {"plac 1", 10, MessageTag::Plac},    {"card20", 20, MessageTag::Card},
      {"card 0", 20, MessageTag::BadData}, {"card21", 20, MessageTag::BadData}, {"card11", 10, MessageTag::BadData},
      {"disc", 10, MessageTag::BadData},   {"disc7", 10, MessageTag::BadData},  {"disc x7", 10, MessageTag::BadData},
      {"plac 7 ", 10, MessageTag::BadData},
      // Two slot fields at 5-6 and 7-8.
      {"swit 312", 20, MessageTag::Swit},  {"swit 312", 10, MessageTag::BadData}, {"take20 1", 20, MessageTag::Take},
      {"smac 1 2", 10, MessageTag::Smac},  {"smac 1", 10, MessageTag::BadData},   {"take 1 0", 10, MessageTag::BadData},
      {"swit-1 2", 10, MessageTag::BadData},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckMessage(c.text, c.stackSize), c.tag) << '"' << c.text << "\" at " << c.stackSize << " slots";
}

// A deal with each card once: receiver's Stack, sender's Stack, Discard Pile card, Draw Pile.
SetupContent SampleSetup(int stackSize, bool placem) {
  SetupContent c;
  // The first digit tells a 20-slot game and the third Placem; the rest are fixed sample values.
  c.settings = {stackSize == 20 ? 1 : 0, 1, placem ? 1 : 0, 0, 1, 0, 0, 2, 1, 2};
  c.stackSize = stackSize;
  // One card goes to the Discard Pile and two Stacks are dealt, leaving 79 for ten slots and 59
  // for twenty.
  c.drawCount = 99 - 2 * stackSize;
  int card = 100;
  // Placem leaves both Stacks at 0 without using up a card, so the countdown then starts at the
  // Discard Pile card.
  for (int k = 1; k <= stackSize; ++k) c.receiverStack[static_cast<std::size_t>(k)] = placem ? 0 : card--;
  for (int k = 1; k <= stackSize; ++k) c.senderStack[static_cast<std::size_t>(k)] = placem ? 0 : card--;
  c.discardTop = card--;
  for (int j = 1; j <= c.drawCount; ++j) c.drawPile[static_cast<std::size_t>(j)] = card--;
  return c;
}

class SetupMessage : public ::testing::TestWithParam<int> {};

TEST_P(SetupMessage, LayoutAndRoundTrip) {
  const int n = GetParam();
  const SetupContent sent = SampleSetup(n, false);
  const std::string text = BuildSetupMessage(sent);
  // Stops the test on a wrong length, since the substr calls below rely on these offsets.
  ASSERT_EQ(text.size(), kSetupLength);
  EXPECT_EQ(text.substr(0, 24), n == 20 ? "setu 1 1 0 0 1 0 0 2 1 2" : "setu 0 1 0 0 1 0 0 2 1 2");
  // Positions count from 1: receiver's Stack from 25, sender's after it, then the Discard Pile card.
  EXPECT_EQ(text.substr(24, 4), " 100");
  // With ten slots the receiver holds 100 to 91, so the sender's first card, 90, starts at offset
  // 64.
  EXPECT_EQ(text.substr(static_cast<std::size_t>(24 + 4 * n), 4), PaddedCard(100 - n));
  EXPECT_EQ(text.substr(static_cast<std::size_t>(24 + 8 * n), 4), PaddedCard(sent.discardTop));
  EXPECT_EQ(text.substr(kSetupLength - 4), "   1");
  // The stack size passed in does not matter for a setup message; both values accept either deal.
  EXPECT_EQ(CheckMessage(text, 10), MessageTag::Setu);
  EXPECT_EQ(CheckMessage(text, 20), MessageTag::Setu);

  const auto got = ParseSetupMessage(text);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->settings, sent.settings);
  EXPECT_EQ(got->stackSize, n);
  EXPECT_EQ(got->drawCount, n == 20 ? 59 : 79);
  EXPECT_EQ(got->receiverStack, sent.receiverStack);
  EXPECT_EQ(got->senderStack, sent.senderStack);
  EXPECT_EQ(got->discardTop, sent.discardTop);
  EXPECT_EQ(got->drawPile, sent.drawPile);
}

TEST_P(SetupMessage, PlacemStacksAreEmptySlots) {
  const int n = GetParam();
  const std::string text = BuildSetupMessage(SampleSetup(n, true));
  ASSERT_EQ(text.size(), kSetupLength);
  // k = 1 gives offset 24, the first card field, and k = 2n the last field of the sender's Stack.
  for (int k = 1; k <= 2 * n; ++k) EXPECT_EQ(text.substr(static_cast<std::size_t>(20 + 4 * k), 4), "   0");
  // A card field of 0 is a valid empty slot, unlike an all-blank one.
  EXPECT_EQ(ParseSetupMessage(text)->receiverStack[1], 0);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, SetupMessage, ::testing::Values(10, 20), ::testing::PrintToStringParamName());

TEST(SetupMessageChecks, FaultyMessagesAreBadData) {
  const std::string good = BuildSetupMessage(SampleSetup(10, false));
  struct Case {
    const char* what;
    std::size_t position;  // from 1
    const char* replacement;
  };
  // Setting number i has its digit at position 4 + 2i, so 6 is the first and 24 the tenth. For ten
  // slots, 105 is the Discard Pile card, 109 the first Draw Pile card and 421 the last.
  const Case cases[] = {
      {"check-box digit 2", 6, "2"},    {"check-box digit blank", 18, " "}, {"opponent digit not a digit", 20, "x"},
      {"learn mode digit", 24, "-"},    {"card 101", 25, " 101"},          {"card with a letter", 105, "  1x"},
      {"blank inside a card", 109, " 1 0"}, {"all-blank card", 421, "    "},
  };
  for (const Case& c : cases) {
    std::string text = good;
    // Overwrites in place, keeping the length, so only the changed field can cause the refusal.
    text.replace(c.position - 1, std::char_traits<char>::length(c.replacement), c.replacement);
    EXPECT_EQ(CheckMessage(text, 10), MessageTag::BadData) << c.what;
    EXPECT_FALSE(ParseSetupMessage(text).has_value()) << c.what;
  }
  // One character short is refused, while extra text after the full length is accepted.
  EXPECT_EQ(CheckMessage(good.substr(0, kSetupLength - 1), 10), MessageTag::BadData);
  EXPECT_EQ(CheckMessage(good + "  extra", 10), MessageTag::Setu);
  std::string fastDigit = good;
  fastDigit[21] = '7';  // the Fast Mode digit may be any digit: only 1 means on
  EXPECT_EQ(CheckMessage(fastDigit, 10), MessageTag::Setu);
}

TEST(PortNumberFromText, UsualConversion) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> port;
  };
  // Halves round to the even neighbour: 1000.5 gives 1000 but 1001.5 gives 1002. Outer blanks are
  // ignored, inner ones and exponents are refused, and a value beyond 32 bits yields no port.
  // Negative numbers still convert.
  const Case cases[] = {{"1000", 1000},     {" 1000 ", 1000},      {"80", 80},      {"20000", 20000},
                        {"1000.5", 1000},   {"1001.5", 1002},      {"1000.6", 1001}, {"-5", -5},
                        {"", std::nullopt}, {"  ", std::nullopt},  {"abc", std::nullopt}, {"10 00", std::nullopt},
                        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"1e3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(PortNumberFromText(c.text), c.port) << '"' << c.text << '"';
}

}  // namespace
