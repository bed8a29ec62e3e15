// The message queue: order, painting, quits through nested loops, keys,
// termination signals.
#include <csignal>

#include "tests/platform/user_fixture.h"

namespace usertest {
namespace {

constexpr UINT WM_TEST = WM_USER + 1;

using QueueTest = UserTest;

// Picks one message number out of a record and returns the wParam values in order. The tests
// number their posts through wParam, so the result reads as the order of arrival.
std::vector<UINT> Numbers(const std::vector<MSG> &messages, UINT message) {
  std::vector<UINT> numbers;
  for (const MSG &m : messages)
    if (m.message == message)
      numbers.push_back(static_cast<UINT>(m.wParam));
  return numbers;
}

TEST_F(QueueTest, PostedMessagesComeInOrderAndSendRunsAtOnce) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  seen.clear();
  PostMessage(hwnd, WM_TEST, 1, 0);
  PostMessage(hwnd, WM_TEST, 2, 0);
  SendMessage(hwnd, WM_TEST, 3, 0);
  // SendMessage calls the procedure before it returns, so 3 is recorded while 1 and 2 still wait
  // in the queue.
  EXPECT_EQ(Numbers(seen, WM_TEST), (std::vector<UINT>{3}));
  test::PumpMessages();
  EXPECT_EQ(Numbers(seen, WM_TEST), (std::vector<UINT>{3, 1, 2}));
}

TEST_F(QueueTest, PaintComesOnlyWhenNothingIsPosted) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  InvalidateRect(hwnd, nullptr, TRUE);
  PostMessage(hwnd, WM_TEST, 1, 0);
  PostMessage(hwnd, WM_TEST, 2, 0);
  MSG msg;
  std::vector<UINT> order;
  // Exactly three messages are due, and a fourth GetMessage would block. The window was
  // invalidated before the posts, yet its paint has to come last.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_TEST, WM_TEST, WM_PAINT}));
  // DefWindowProc painted, so the window is valid: no second WM_PAINT.
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(QueueTest, APaintThatDrawsNothingIsNotRepeatedForever) {
  HWND hwnd = MakeWindow();
  // This claims WM_PAINT without calling BeginPaint, so the procedure itself never validates the
  // window. PumpMessages must still come to an end.
  answer = [](HWND, UINT message, WPARAM, LPARAM, LRESULT *result) {
    *result = 0;
    return message == WM_PAINT;
  };
  InvalidateRect(hwnd, nullptr, FALSE);
  test::PumpMessages();
  // The record was not cleared after creation, so the one paint has to cover both the new window
  // and the invalidation above.
  EXPECT_EQ(Seen(WM_PAINT).size(), 1u);
}

TEST_F(QueueTest, BeginPaintTakesTheUpdateRegionAndItsEraseFlag) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  seen.clear();
  RECT a{10, 10, 20, 20};
  RECT b{30, 5, 40, 15};
  InvalidateRect(hwnd, &a, FALSE);
  // One of the two requests asks for erasing, which is enough for the joined region to be erased.
  InvalidateRect(hwnd, &b, TRUE);
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  // The paint rectangle encloses both: left is the smaller of 10 and 30, top of 10 and 5, right
  // the larger of 20 and 40, bottom of 20 and 15.
  EXPECT_EQ(ps.rcPaint.left, 10);
  EXPECT_EQ(ps.rcPaint.top, 5);
  EXPECT_EQ(ps.rcPaint.right, 40);
  EXPECT_EQ(ps.rcPaint.bottom, 20);
  // The class brush erased the background already.
  EXPECT_FALSE(ps.fErase);
  // Nothing was pumped since the record was cleared, so BeginPaint itself sent this message.
  EXPECT_EQ(Seen(WM_ERASEBKGND).size(), 1u);
  EndPaint(hwnd, &ps);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(QueueTest, AQuitInsideNestedLoopsEndsThemAllAndReachesTheOuterLoop) {
  HWND hwnd = MakeWindow();
  std::vector<std::string> ends;
  // Message 0 posts 1 and enters a loop, which dispatches 1. That posts 2 and enters a second
  // loop, which dispatches 2 and so asks to quit with 7. Both loops then return false, the inner
  // one first, and the outer GetMessage gets the quit.
  answer = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT *) {
    if (message != WM_TEST)
      return false;
    if (wParam < 2) {
      PostMessage(hwnd, WM_TEST, wParam + 1, 0);
      // The condition never holds, so these loops can end through a quit and in no other way.
      bool normal = internal::RunModalLoop([] { return false; });
      ends.push_back(normal ? "done" : "quit");
    } else {
      PostQuitMessage(7);
    }
    return true;
  };
  PostMessage(hwnd, WM_TEST, 0, 0);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0))
    DispatchMessage(&msg);
  EXPECT_EQ(ends, (std::vector<std::string>{"quit", "quit"}));
  // GetMessage fills the message even when it returns 0, so the quit can be read after the loop.
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  // The outer GetMessage used the quit up, so later loops will not see it.
  EXPECT_FALSE(internal::QuitPending());
}

TEST_F(QueueTest, PeekHandsTheQuitOutOnceAndTheOuterLoopStillEnds) {
  MakeWindow();
  PostQuitMessage(3);
  MSG msg;
  // PM_NOREMOVE leaves the quit in place, which is why the next peek finds it again and takes it.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  // An abort loop that keeps peeking is not given the quit again...
  test::PumpMessages();
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  // ...and asking again changes nothing: the outer loop still ends with 3.
  PostQuitMessage(5);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

// With a null new action, sigaction just reads the current one. Both the default and the ignored
// disposition count as not watched, since neither would lead to a close.
bool SignalIsWatched(int signo) {
  struct sigaction current {};
  return sigaction(signo, nullptr, &current) == 0 && current.sa_handler != SIG_DFL &&
         current.sa_handler != SIG_IGN;
}

// A termination signal is a Close of the program's windows, taken through
// the queue (also when a modal box has disabled the window); with no window
// to close, a quit.
TEST_F(QueueTest, TerminationSignalsArriveAsACloseOfTheProgramsWindows) {
  HWND main = MakeWindow();
  HWND owned = MakeWindow(WS_OVERLAPPEDWINDOW, main);
  // Claiming WM_CLOSE keeps DefWindowProc from destroying the window, so the same two windows
  // serve all three signals.
  answer = [](HWND, UINT message, WPARAM, LPARAM, LRESULT *result) {
    *result = 0;
    return message == WM_CLOSE; // recorded, not destroyed
  };
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    ASSERT_TRUE(SignalIsWatched(signo)) << "raising it would end the test program";
    test::PumpMessages();
    seen.clear();
    // The main window is disabled for SIGINT alone, and its close must still arrive, unlike key
    // input to a disabled window.
    EnableWindow(main, signo != SIGINT);
    // The handler has run by the time raise returns, but the close is looked for after the queue
    // has been pumped.
    raise(signo);
    test::PumpMessages();
    std::vector<MSG> closes = Seen(WM_CLOSE);
    ASSERT_EQ(closes.size(), 1u);
    // The owned window gets no close of its own: one signal gives one WM_CLOSE, to its owner.
    EXPECT_EQ(closes[0].hwnd, main);
    EXPECT_FALSE(internal::QuitPending());
  }
  EnableWindow(main, TRUE);
  DestroyWindow(owned);
  DestroyWindow(main);
  raise(SIGTERM);
  test::PumpMessages();
  EXPECT_TRUE(internal::QuitPending());
  // The pending quit is taken here so that it does not end a loop that runs later.
  TakeQuit();
}

TEST_F(QueueTest, KeysCarryTheirModifiersAndTranslateToCharacters) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  seen.clear();
  internal::PostKeyStroke(hwnd, 'A', U'A', internal::MOD_SHIFT);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  ASSERT_EQ(msg.message, WM_KEYDOWN);
  // A negative value means the high bit is set: the key is down. The state follows the messages as
  // GetMessage takes them, with no dispatch needed.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState('A'), 0);
  EXPECT_TRUE(TranslateMessage(&msg));
  // The key stroke queued its key-up already, yet the character made by TranslateMessage comes out
  // ahead of it.
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(U'A'));
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_KEYUP);
  EXPECT_EQ(GetKeyState('A'), 0);

  // Shift let go before the next key: it is not held for that key.
  internal::PostKeyStroke(hwnd, VK_F1, 0, internal::MOD_NONE);
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  // F1 was posted with character 0, so there is nothing to translate, and the key-up follows
  // directly.
  EXPECT_FALSE(TranslateMessage(&msg));
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_KEYUP);

  // With Alt held the key arrives as WM_SYSKEYDOWN instead of WM_KEYDOWN.
  internal::PostKeyStroke(hwnd, 'H', U'h', internal::MOD_ALT);
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_SYSKEYDOWN);
  test::PumpMessages();
}

TEST_F(QueueTest, InputToADisabledWindowIsDropped) {
  HWND hwnd = MakeWindow();
  test::PumpMessages();
  seen.clear();
  internal::PostKeyStroke(hwnd, 'Q', U'q', internal::MOD_NONE);
  // The key was posted while the window was still enabled, so the check has to be made when the
  // message is delivered. The posted WM_TEST is no input and still arrives.
  EnableWindow(hwnd, FALSE);
  PostMessage(hwnd, WM_TEST, 0, 0);
  test::PumpMessages();
  EXPECT_TRUE(Seen(WM_KEYDOWN).empty());
  EXPECT_EQ(Seen(WM_TEST).size(), 1u);
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  EXPECT_TRUE(EnableWindow(hwnd, TRUE)); // it was disabled
  EXPECT_TRUE(IsWindowEnabled(hwnd));
}

} // namespace
} // namespace usertest
