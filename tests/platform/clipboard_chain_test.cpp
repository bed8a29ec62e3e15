// The clipboard-viewer chain over windows of this process, with the
// substitute clipboard making the changes.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/api.h"
#include "platform/testing/seams.h"

namespace {

// Viewers that behave as the platform expects: each keeps its successor and
// passes both chain messages on. Every message they get is logged in order.
struct ViewerLog {
  // Looking up a window that is not there adds it with 0, which the procedure reads as "no
  // successor". A viewer in the middle of joining is in just that state.
  std::map<HWND, HWND> next;
  std::vector<std::pair<HWND, UINT>> received;
  std::vector<HWND> firstAtDraw; // GetClipboardViewer() as each draw arrived
};
// Global because the window procedure has no other way to reach it; SetUp empties it for each
// test.
ViewerLog viewers;

LRESULT ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_DRAWCLIPBOARD:
    // Logged before it is passed on. SendMessage returns only after the next viewer has handled
    // the message, so the log order is the chain order.
    viewers.received.emplace_back(hwnd, message);
    viewers.firstAtDraw.push_back(GetClipboardViewer());
    if (viewers.next[hwnd])
      SendMessage(viewers.next[hwnd], message, wParam, lParam);
    return 0;
  case WM_CHANGECBCHAIN:
    viewers.received.emplace_back(hwnd, message);
    // wParam is the window that leaves and the low word of lParam the one after it. The viewer
    // whose successor is leaving takes the new link and ends the message there; others hand it on.
    // With c, b, a in the chain and b leaving, c finds b as its successor and now points to a.
    if (static_cast<HWND>(wParam) == viewers.next[hwnd])
      viewers.next[hwnd] = LOWORD(lParam);
    else if (viewers.next[hwnd])
      SendMessage(viewers.next[hwnd], message, wParam, lParam);
    return 0;
  case WM_USER:
    // A marker that tests post between clipboard changes to see the queue order.
    viewers.received.emplace_back(hwnd, message);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ClipboardChain : public ::testing::Test {
protected:
  void SetUp() override {
    viewers = {};
    // Switched on before a window exists and off again after the windows are gone, so the viewers
    // here work with the substitute alone.
    test::UseSubstituteClipboard(true);
    HINSTANCE inst = CreateInstance(nullptr);
    WNDCLASS cls{};
    cls.lpfnWndProc = ViewerProc;
    cls.hInstance = inst;
    cls.lpszClassName = "ChainViewer";
    RegisterClass(&cls);
    for (HWND &w : windows) {
      // The windows are not shown; they only need to be able to get messages.
      w = CreateWindow("ChainViewer", "viewer", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, inst,
                       nullptr);
      ASSERT_NE(w, 0u);
    }
  }
  void TearDown() override {
    // Some tests destroy a viewer themselves, hence the IsWindow check.
    for (HWND w : windows)
      if (IsWindow(w))
        DestroyWindow(w);
    test::UseSubstituteClipboard(false);
  }

  // The new viewer gets its first draw inside SetClipboardViewer, before the link is stored here.
  // On a first join that draw therefore stops at w.
  void Join(HWND w) { viewers.next[w] = SetClipboardViewer(w); }
  // Passes on w's own successor, which is what the viewer before w needs to close the gap. The
  // link in viewers.next[w] itself stays as it was.
  void Leave(HWND w) { ChangeClipboardChain(w, viewers.next[w]); }
  // Runs one change from notification to delivery and gives the viewers in the order they were
  // drawn. The log is cleared first, so draws from joining do not count.
  std::vector<HWND> DrawsAfterOneChange() {
    viewers.received.clear();
    test::NotifyClipboardChange();
    test::PumpMessages();
    std::vector<HWND> order;
    for (auto [hwnd, message] : viewers.received)
      if (message == WM_DRAWCLIPBOARD)
        order.push_back(hwnd);
    return order;
  }

  HWND windows[3] = {};
  // Other names for the array's elements, so a test can use an index and a letter for the same
  // window.
  HWND &a = windows[0], &b = windows[1], &c = windows[2];
};

TEST_F(ClipboardChain, JoiningDrawsTheNewViewerBeforeReturningThePreviousFirst) {
  EXPECT_EQ(GetClipboardViewer(), 0u);
  EXPECT_EQ(SetClipboardViewer(a), 0u);
  ASSERT_EQ(viewers.received.size(), 1u);
  EXPECT_EQ(viewers.received[0], std::make_pair(a, WM_DRAWCLIPBOARD));
  // By the time the draw arrives the new viewer is already the first one.
  EXPECT_EQ(viewers.firstAtDraw[0], a);

  viewers.received.clear();
  // This test calls SetClipboardViewer directly rather than through Join, so it records by hand
  // that a has no successor.
  viewers.next[a] = 0;
  Join(b);
  EXPECT_EQ(viewers.next[b], a);
  EXPECT_EQ(GetClipboardViewer(), b);
  // The join's own draw went to b only: b's successor was not yet known.
  ASSERT_EQ(viewers.received.size(), 1u);
  EXPECT_EQ(viewers.received[0].first, b);
}

TEST_F(ClipboardChain, AChangeGoesThroughTheQueueOnceToEveryViewerInOrder) {
  Join(a);
  Join(b);
  Join(c);
  viewers.received.clear();
  test::NotifyClipboardChange();
  EXPECT_TRUE(viewers.received.empty()) << "a change is posted, not sent";
  test::PumpMessages();
  // The chain runs from the latest to join to the earliest, so c comes first.
  EXPECT_EQ(DrawsAfterOneChange(), (std::vector<HWND>{c, b, a}));
}

TEST_F(ClipboardChain, ChangesKeepTheirPlaceAmongOtherPostedMessages) {
  Join(a);
  viewers.received.clear();
  PostMessage(a, WM_USER, 0, 0);
  test::NotifyClipboardChange();
  PostMessage(a, WM_USER, 0, 0);
  test::NotifyClipboardChange();
  // Two changes with nothing between them still give two draws; they are not merged into one.
  test::NotifyClipboardChange();
  test::PumpMessages();
  const std::vector<std::pair<HWND, UINT>> expected = {{a, WM_USER},
                                                       {a, WM_DRAWCLIPBOARD},
                                                       {a, WM_USER},
                                                       {a, WM_DRAWCLIPBOARD},
                                                       {a, WM_DRAWCLIPBOARD}};
  EXPECT_EQ(viewers.received, expected);
}

TEST_F(ClipboardChain, ARepeatOfTheLastCopyIsNoChange) {
  Join(a);
  EXPECT_EQ(DrawsAfterOneChange(), std::vector<HWND>{a});
  viewers.received.clear();
  // A repeat announces the copy already seen, and two in a row still draw nothing.
  test::RepeatClipboardChange();
  test::RepeatClipboardChange();
  test::PumpMessages();
  EXPECT_TRUE(viewers.received.empty());
  EXPECT_EQ(DrawsAfterOneChange(), std::vector<HWND>{a}) << "a new copy is a change";
}

// A repeat that comes while no one watches is still the copy already seen.
TEST_F(ClipboardChain, ARepeatBeforeJoiningIsNoChangeAfterIt) {
  test::NotifyClipboardChange();
  Join(a);
  viewers.received.clear();
  test::RepeatClipboardChange();
  test::PumpMessages();
  EXPECT_TRUE(viewers.received.empty());
}

TEST_F(ClipboardChain, AnyViewerCanLeave) {
  struct Case {
    const char *name;
    // An index into windows. They join as 0, 1, 2, so the chain runs 2, 1, 0 and "the first" is 2.
    int leaving;
    std::vector<int> drawnAfter;
    int firstAfter;
  };
  const Case cases[] = {
      {"the first", 2, {1, 0}, 1},
      {"the middle one", 1, {2, 0}, 2},
      {"the last", 0, {2, 1}, 2},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    // Leaving does not erase a window's link, so links from the case before must be cleared or a
    // joining viewer would pass its draw along an old one.
    viewers = {};
    Join(a);
    Join(b);
    Join(c);
    Leave(windows[cs.leaving]);
    EXPECT_EQ(GetClipboardViewer(), windows[cs.firstAfter]);
    std::vector<HWND> expected;
    for (int i : cs.drawnAfter)
      expected.push_back(windows[i]);
    EXPECT_EQ(DrawsAfterOneChange(), expected);
    for (HWND w : windows)
      if (w != windows[cs.leaving])
        Leave(w);
    // The next case relies on an empty chain, so a leftover viewer stops the test here.
    ASSERT_EQ(GetClipboardViewer(), 0u);
  }
}

TEST_F(ClipboardChain, LeavingTellsTheFirstViewerWhoLeftAndWhoFollows) {
  Join(a);
  Join(b);
  Join(c);
  viewers.received.clear();
  // The message ends at b, which takes 0 as its new successor; a, the one leaving, gets nothing.
  ChangeClipboardChain(a, 0);
  // c passes it to b, whose successor it was.
  const std::vector<std::pair<HWND, UINT>> expected = {{c, WM_CHANGECBCHAIN},
                                                       {b, WM_CHANGECBCHAIN}};
  EXPECT_EQ(viewers.received, expected);
  EXPECT_EQ(viewers.next[b], 0u);
}

TEST_F(ClipboardChain, AChangeOnItsWayGoesToTheSuccessorOfAViewerThatLeft) {
  Join(a);
  Join(b);
  // Posted while b is first and delivered after b has left. Clearing the log after Leave drops the
  // messages of joining and leaving, so what remains is the delivery.
  test::NotifyClipboardChange();
  Leave(b);
  viewers.received.clear();
  test::PumpMessages();
  ASSERT_EQ(viewers.received.size(), 1u);
  EXPECT_EQ(viewers.received[0], std::make_pair(a, WM_DRAWCLIPBOARD));

  // With nobody left, a change on its way reaches nobody.
  test::NotifyClipboardChange();
  Leave(a);
  viewers.received.clear();
  test::PumpMessages();
  EXPECT_TRUE(viewers.received.empty());
}

TEST_F(ClipboardChain, AViewerThatJoinsAfterAChangeIsNotToldOfIt) {
  Join(a);
  test::NotifyClipboardChange();
  Join(b); // b reads the clipboard now, as it joins
  viewers.received.clear();
  test::PumpMessages();
  // One entry is the proof: b is first now and passes draws on to a, so a draw sent to b would
  // have logged two.
  ASSERT_EQ(viewers.received.size(), 1u);
  EXPECT_EQ(viewers.received[0], std::make_pair(a, WM_DRAWCLIPBOARD));
}

TEST_F(ClipboardChain, NoViewerNoMessage) {
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_TRUE(viewers.received.empty());
  // A window that is not in the chain cannot be taken out of it.
  EXPECT_FALSE(ChangeClipboardChain(a, 0));
}

TEST_F(ClipboardChain, ADestroyedFirstViewerIsForgottenNotUsed) {
  Join(a);
  test::NotifyClipboardChange();
  // Destroyed without leaving the chain, and with a change still in the queue.
  DestroyWindow(a);
  test::PumpMessages();
  EXPECT_EQ(GetClipboardViewer(), 0u);
  test::NotifyClipboardChange();
  test::PumpMessages();
  EXPECT_EQ(viewers.received.size(), 1u) << "only the join of a";
  // A new viewer starts a fresh chain rather than following a dead window.
  EXPECT_EQ(SetClipboardViewer(b), 0u);
}

// A copy nobody captures is never asked for: the desktop reads each copy as
// it is made only while a live viewer is in the chain.
TEST_F(ClipboardChain, CopiesAreReadAsTheyAreMadeOnlyWhileAViewerIsInTheChain) {
  EXPECT_FALSE(test::ClipboardReadsEachCopy());
  Join(a);
  EXPECT_TRUE(test::ClipboardReadsEachCopy());
  Join(b);
  // The chain is down to a, but not empty, so reading goes on.
  Leave(b);
  EXPECT_TRUE(test::ClipboardReadsEachCopy()) << "a still views";
  Leave(a);
  EXPECT_FALSE(test::ClipboardReadsEachCopy());
  Join(c);
  EXPECT_TRUE(test::ClipboardReadsEachCopy());
  // Destroying the last viewer must have the same effect as its leaving.
  DestroyWindow(c);
  EXPECT_EQ(GetClipboardViewer(), 0u);
  EXPECT_FALSE(test::ClipboardReadsEachCopy()) << "a destroyed viewer views nothing";
}

TEST_F(ClipboardChain, ABogusWindowCannotJoin) {
  EXPECT_EQ(SetClipboardViewer(0), 0u);
  // A handle that names no window is refused and leaves the chain as it was.
  EXPECT_EQ(SetClipboardViewer(0xBEEF), 0u);
  EXPECT_EQ(GetClipboardViewer(), 0u);
  EXPECT_TRUE(viewers.received.empty());
}

} // namespace
