#include "engine/platform/Window.hpp"

#include "engine/core/Log.hpp"

#include <SDL2/SDL.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace clawline::engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Native() {
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

bool StartVideo(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO); // a driver chosen by an earlier window must not stick
    }
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // back to SDL_VIDEODRIVER or SDL's own choice
    }
    // Fingers are pointers of their own; SDL's pretend mouse clicks would press pointer 0 twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// OpenGL 3.3 core on the desktop; WebGL2 (an OpenGL ES 3.0 context) in the browser; multisampled when
// `samples` is above 1.
void AskForContext(int samples) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// The window and its context, multisampled if asked and offered; false (the window and context left null)
// when not even a plain one opens.
bool OpenWithContext(SDL_Window*& window, SDL_GLContext& context, const WindowSettings& settings,
                     Uint32 flags, int samples) {
    AskForContext(samples);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.size.x, settings.size.y, flags);
    if (window) {
        context = SDL_GL_CreateContext(window);
        if (context) {
            return true;
        }
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

// Late vsync where the driver offers it (a late frame tears instead of waiting a whole refresh), else plain.
bool TurnOnVsync() {
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

// The GL driver's libraries stay loaded until the process ends, so that what they keep until exit is
// attributed to them (and not to an unknown unloaded module) when the sanitised build checks for leaks.
void KeepDriverLoaded() {
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "mesa") ||
                         std::strstr(name, "gallium") || std::strstr(name, "LLVM"))) {
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

// Milliseconds since the process started (its exec), from the kernel's record of the start (to a clock
// tick); negative where that record cannot be read.
double MillisecondsSinceStart() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    // The fields after the command name (which may hold spaces) start after its closing parenthesis: the
    // state (the 3rd field) first, the start time 19 fields after it (the 22nd).
    const std::size_t close = stat.rfind(')');
    timespec now{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1.0;
    }
    std::size_t at = close + 1;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = stat.find(' ', at + 1);
    }
    if (at == std::string::npos) {
        return -1.0;
    }
    const double startTicks = std::strtod(stat.c_str() + at + 1, nullptr);
    const double startMs = startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

// The back-quote key is the one left of 1 wherever a keyboard layout puts the character itself.
void ReportKey(Input& input, const SDL_Keysym& key) {
    if (key.sym == SDLK_F1) {
        input.ReportKeyPress(Key::F1);
    } else if (key.scancode == SDL_SCANCODE_GRAVE || key.sym == SDLK_BACKQUOTE) {
        input.ReportKeyPress(Key::Backquote);
    }
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (!StartVideo(settings.offscreen)) {
        Log::Info(std::string("No video device (") + SDL_GetError() + ")");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!settings.offscreen && driver && std::strcmp(driver, "offscreen") == 0) {
        // SDL falls back to its offscreen driver when no display answers: nothing would be seen.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Log::Info("SDL found no display to open a window on");
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    const bool multisampled = settings.samples > 1 && OpenWithContext(native->window, native->context,
                                                                      settings, flags, settings.samples);
    if (!multisampled) {
        if (settings.samples > 1) {
            Log::Info(std::string("No multisampled OpenGL context here (") + SDL_GetError() +
                      "): edges are drawn without smoothing");
        }
        if (!OpenWithContext(native->window, native->context, settings, flags, 0)) {
            Log::Info(std::string("Cannot open a window with an OpenGL context (") + SDL_GetError() + ")");
            return nullptr;
        }
    }
    KeepDriverLoaded();
    std::unique_ptr<Window> window(new Window(std::move(native)));
    window->_vsync = !settings.offscreen && settings.vsync && TurnOnVsync();
    return window;
}

Window::Window(std::unique_ptr<Native> native) : _native(std::move(native)) {}

Window::~Window() = default;

std::string Window::DriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_native->window, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    return {width, height};
}

glm::vec2 Window::ToScreen(glm::vec2 windowPoint) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_native->window, &width, &height);
    const glm::vec2 drawable = DrawableSize();
    const glm::vec2 scale = width > 0 && height > 0 ? drawable / glm::vec2(width, height) : glm::vec2(1.f);
    return {windowPoint.x * scale.x, (static_cast<float>(height) - windowPoint.y) * scale.y};
}

void Window::HandleWindowEvent(const void* raw) {
    const auto& event = *static_cast<const SDL_WindowEvent*>(raw);
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        _minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _closeRequested = true;
        break;
    default:
        break;
    }
}

void Window::ReportMouse(Input& input, glm::vec2 windowPoint, bool pressed) {
    _mousePressed = pressed;
    input.Report(0, ToScreen(windowPoint), pressed);
}

void Window::ReportFinger(Input& input, long long fingerId, glm::vec2 normalised, bool down, bool up) {
    int slot = -1;
    for (int i = 0; i < 2; ++i) {
        if (_fingers[i] == fingerId) {
            slot = i;
        }
    }
    if (slot < 0 && down) {
        slot = !_fingers[0] ? 0 : (!_fingers[1] ? 1 : -1);
        if (slot >= 0) {
            _fingers[slot] = fingerId;
        }
    }
    if (slot < 0) {
        return; // a third finger plays no part
    }
    const glm::vec2 drawable = DrawableSize();
    input.Report(slot, {normalised.x * drawable.x, (1.f - normalised.y) * drawable.y}, !up);
    if (up) {
        _fingers[slot].reset();
    }
}

void Window::CountFinger(Input& input, long long fingerId, bool down, bool up) {
    const auto found = std::find(_touching.begin(), _touching.end(), fingerId);
    if (down && found == _touching.end()) {
        _touching.push_back(fingerId);
    } else if (up && found != _touching.end()) {
        _touching.erase(found);
    }
    input.ReportFingersTouching(static_cast<int>(_touching.size()));
}

void Window::PumpEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            _closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(&event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                ReportMouse(input, {event.button.x, event.button.y}, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && _mousePressed) {
                ReportMouse(input, {event.motion.x, event.motion.y}, true);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            CountFinger(input, static_cast<long long>(event.tfinger.fingerId), event.type == SDL_FINGERDOWN,
                        event.type == SDL_FINGERUP);
            ReportFinger(input, static_cast<long long>(event.tfinger.fingerId),
                         {event.tfinger.x, event.tfinger.y}, event.type == SDL_FINGERDOWN,
                         event.type == SDL_FINGERUP);
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                ReportKey(input, event.key.keysym);
            }
            break;
        default:
            break;
        }
    }
    input.SetScreenSize(DrawableSize());
}

void Window::WaitForEvents(int milliseconds) {
#ifdef __EMSCRIPTEN__
    (void)milliseconds; // the page calls again at its next frame; waiting here would only block it
#else
    SDL_WaitEventTimeout(nullptr, milliseconds);
#endif
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->window);
    if (!_presented) {
        _presented = true;
        if (const double since = MillisecondsSinceStart(); since >= 0.0) {
            Log::Info("First frame shown " + std::to_string(static_cast<int>(since)) + " ms after start");
        }
    }
}

} // namespace clawline::engine
