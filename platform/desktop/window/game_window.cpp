#include "platform/desktop/window/game_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/thread_start.h"
#include "platform/desktop/window/freeglut_problems.h"
#include "platform/desktop/window/presentation_modes.h"
#include "platform/desktop/window/presentation_switch.h"
#include "platform/desktop/window/window_destroyed.h"
#include "platform/desktop/window/window_ending.h"
#include "platform/desktop/window/x_display_loss.h"
#include "platform/desktop/window/x_key_reader.h"
#include "platform/desktop/window/x_server_hang_up.h"

namespace {

constexpr int window_width = 640;
constexpr int window_height = 400;
using window_clock = std::chrono::steady_clock;
constexpr auto redraw_period = std::chrono::milliseconds(16);  // new frames shown about 60 times a second

// Everything here belongs to the window thread alone; freeglut's callbacks take no context, so
// it is reached through one pointer.
struct window_state {
  desktop_platform* platform = nullptr;
  presentation_switch steps;  // the mode, and the window brought to it
  bool closed = false;               // freeglut has destroyed the window
  int width = window_width;
  int height = window_height;
  Display* window_display = nullptr;  // freeglut's own connection
  window_clock::time_point last_redraw{};
  GLuint texture = 0;
  int texture_width = screen_width;  // wider and taller where only powers of two will do
  int texture_height = screen_height;
};
window_state* the_window = nullptr;

// Alt+Enter presses: counted up by the key thread, which reads the keys, and carried out by the
// window thread, which alone may touch the window; both read it.
std::atomic<unsigned> presentation_steps_asked{0};

int next_power_of_two(int n) {
  int power = 1;
  while (power < n) power *= 2;
  return power;
}

void create_texture(window_state& w) {
  if (!GLEW_ARB_texture_non_power_of_two) {
    w.texture_width = next_power_of_two(screen_width);
    w.texture_height = next_power_of_two(screen_height);
  }
  const std::vector<std::uint32_t> black(static_cast<std::size_t>(w.texture_width) * w.texture_height, 0xFF000000u);
  glGenTextures(1, &w.texture);
  glBindTexture(GL_TEXTURE_2D, w.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w.texture_width, w.texture_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               black.data());
  glEnable(GL_TEXTURE_2D);
}

void upload_newest_frame(const window_state& w) {
  const frame_pixels* frame = w.platform->frames().take_newest();
  if (!frame) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, screen_width, screen_height, GL_RGBA, GL_UNSIGNED_BYTE, frame->data());
}

// The page as a texture on one quad, its top row at the top.
void draw_page(const window_state& w) {
  glViewport(0, 0, w.width, w.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const page_area area = place_page(w.steps.mode(), w.width, w.height);
  glViewport(area.x, area.y, area.width, area.height);
  const GLint filter = is_smoothed(w.steps.mode()) ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const float right = static_cast<float>(screen_width) / w.texture_width;
  const float bottom = static_cast<float>(screen_height) / w.texture_height;
  glBegin(GL_QUADS);
  glTexCoord2f(0, bottom);
  glVertex2f(-1, -1);
  glTexCoord2f(right, bottom);
  glVertex2f(1, -1);
  glTexCoord2f(right, 0);
  glVertex2f(1, 1);
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glEnd();
}

void on_display() {
  window_state& w = *the_window;
  upload_newest_frame(w);
  draw_page(w);
  glutSwapBuffers();
  w.last_redraw = window_clock::now();
}

void on_reshape(int width, int height) {
  the_window->width = width;
  the_window->height = height;
  glutPostRedisplay();
}

// The game's full-screen request and Alt+Enter's steps, one change of the window a loop step.
void carry_out_presentation_steps(window_state& w) {
  switch (w.steps.next_change(presentation_steps_asked.load(std::memory_order_acquire), w.platform->full_screen_asked(),
                              glutGet(GLUT_FULL_SCREEN) != 0)) {
    case window_change::enter_full_screen:
      glutFullScreen();
      break;
    case window_change::leave_full_screen:
      glutLeaveFullScreen();
      break;
    case window_change::place_window:
      glutPositionWindow(0, 0);
      glutReshapeWindow(window_width, window_height);
      break;
    case window_change::none:
      break;
  }
  if (w.steps.take_mode_change()) glutPostRedisplay();
}

// Keys are read on a thread of their own, from the platform's own connection, so that none waits
// while the window thread draws: a redraw through a software renderer takes a few milliseconds.
void start_key_thread(desktop_platform& platform, x_key_reader& keys) {
  const auto on_press = [&platform](const x_key_press& press) {
    if (!platform.handle_key(map_key_press(press))) return;
    presentation_steps_asked.fetch_add(1, std::memory_order_release);
    platform.redraws().raise();
  };
  // The main-loop thread runs by now, and ends the program.
  if (!start_detached_thread([&keys, on_press] { keys.read_forever(on_press, window_destroyed); }))
    end_program({}, 1);  // the thread start has said why
}

// Desktops name the window, and group it with others of the program, by its class.
void name_window_class(Display* display, Window window) {
  char name[] = "molderholt";
  XClassHint class_hint{name, name};
  XSetClassHint(display, window, &class_hint);
}

void on_close() {
  the_window->closed = true;
  the_window->platform->request_close();
}

timespec as_timespec(window_clock::duration span) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// Sleeps until the window's X connection has events or a frame has come that may be shown: a new frame
// waits until a redraw period has passed since the last redraw, so that play, which makes 200
// frames a second, is redrawn about 60 times a second, and a still screen not at all.
void wait_for_window_work(window_state& w) {
  // Events that Xlib has already read from the connection leave its descriptor quiet.
  if (XPending(w.window_display) > 0) return;
  redraw_signal& redraws = w.platform->redraws();
  pollfd watched[] = {{ConnectionNumber(w.window_display), POLLIN, 0}, {redraws.descriptor(), POLLIN, 0}};
  const window_clock::duration until_redraw = w.last_redraw + redraw_period - window_clock::now();
  if (until_redraw > window_clock::duration::zero()) {
    const timespec timeout = as_timespec(until_redraw);
    ppoll(watched, 1, &timeout, nullptr);
    return;
  }
  ppoll(watched, 2, nullptr, nullptr);
  if (watched[1].revents & POLLIN) {
    redraws.lower();
    glutPostRedisplay();
  }
}

// freeglut's loop one step at a time, around a wait on our own descriptors instead of its timers.
void run_event_loop(window_state& w) {
  while (!w.closed) {
    carry_out_presentation_steps(w);
    glutMainLoopEvent();
    if (!w.closed) wait_for_window_work(w);
  }
}

}  // namespace

void run_game_window(desktop_platform& platform, x_key_reader& keys, char* program_name) {
  static window_state state;
  state.platform = &platform;
  the_window = &state;

  int argument_count = 1;
  char* arguments[] = {program_name, nullptr};
  report_freeglut_problems();
  glutInit(&argument_count, arguments);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(window_width, window_height);
  // Without a window manager freeglut would put it at (-1, -1), and full screen one pixel short.
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Untitled");
  state.window_display = glXGetCurrentDisplay();
  // A failure on freeglut's connection may be the server's end before the key connection hears of it.
  watch_x_server_on(ConnectionNumber(state.window_display));
  if (const GLenum status = glewInit(); status != GLEW_OK) {
    // Without its server the context has no GL version to give.
    if (x_server_gone()) end_for_lost_display();
    std::fprintf(stderr, "molderholt: GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
  }
  create_texture(state);
  name_window_class(state.window_display, glXGetCurrentDrawable());
  end_on_destroyed_window(glXGetCurrentDrawable());
  keys.watch(glXGetCurrentDrawable());
  start_key_thread(platform, keys);

  // The window manager's close comes to on_close; the program ends from the main-loop thread.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutCloseFunc(on_close);
  glutDisplayFunc(on_display);
  glutReshapeFunc(on_reshape);
  run_event_loop(state);
  // With the window closed the loop ends; the main-loop thread is ending the process.
  while (true) std::this_thread::sleep_for(std::chrono::hours(24));
}
