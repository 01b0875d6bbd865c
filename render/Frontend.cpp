/*
 * Plays the game in an SDL window and supplies pictures of it drawn off-screen. RunWindow owns the
 * loop: a pass publishes the output size to Screen, turns SDL events into EventSystem calls, sets
 * the joystick, ticks the engine and draws through a SceneDrawer. RenderPng and the hooks set by
 * InstallHooks build a fresh OffscreenRenderer instead, so they need no window. Both paths lay out
 * by Screen's size, which is shared state, so the picture path puts the old size back.
 * RequestClose reaches the loop only through SDL's event queue.
 */
#include "render/Frontend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/DriverHooks.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/AppFocus.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Screen.h"
#include "render/OffscreenRenderer.h"
#include "render/audio/SdlAudioOutput.h"
#include "render/SceneDrawer.h"

namespace nk {
namespace {

std::filesystem::path ImagesDir() { return Platform::AssetsDir() / "images"; }

// SDL's video, pictures and fonts for the window.
bool StartSdl(std::string& error) {
    // Video may already be running, because OffscreenRenderer starts it too. Only a video failure
    // stops the window from opening.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // SDL_ttf counts its starts, so a library that is already up is not started a second time
    // here.
    if (!TTF_WasInit()) TTF_Init();
    return true;
}

// Keeps the screen size for the length of a scope.
class ScreenSizeScope {
public:
    // The old size is read in the initialiser list, before the body changes it; the destructor
    // depends on that order.
    ScreenSizeScope(int w, int h) : _w(Screen::Width()), _h(Screen::Height()) { Screen::SetSize(w, h); }
    ~ScreenSizeScope() { Screen::SetSize(_w, _h); }

private:
    int _w, _h;
};

// SDL gives the mouse in window units from the top left, while the game counts output pixels from
// the bottom left. With a 540 x 960 window and a 1080 x 1920 output, (100, 200) becomes (200, 1920
// - 400) = (200, 1520). The max calls keep a window of size zero from dividing by zero.
Vector2 WindowToScreen(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    float sx = static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
    return {x * sx, static_cast<float>(oh) - y * sy};
}
}  // namespace

void Frontend::InstallHooks() {
    // Scripted screenshots use the default size, not the current one, so their dimensions do not
    // depend on how the window was resized.
    DriverHooks::SetScreenshot([](Engine& engine, const std::string& file, std::string& error) {
        return RenderPng(engine, file, kDefaultWidth, kDefaultHeight, error);
    });
    // The game's own screen capture (sharing a picture): the current frame at the screen's size.
    ScreenCapture::SetHook([] {
        CapturedImage image;
        OffscreenRenderer offscreen(Screen::Width(), Screen::Height());
        if (!offscreen.Ok()) return image;
        offscreen.Draw();
        // ReadRgba fills in the size before it converts, so a failed read is replaced by an empty
        // image rather than handed on as blank pixels.
        if (!offscreen.ReadRgba(image.width, image.height, image.rgba)) image = CapturedImage{};
        return image;
    });
}

bool Frontend::HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display, the same as one that is not set.
    return (x11 && *x11) || (wayland && *wayland);
}

bool Frontend::RenderPng(Engine&, const std::string& file, int width, int height, std::string& error) {
    OffscreenRenderer offscreen(width, height);
    if (!offscreen.Ok(&error)) return false;
    // Laid out at the picture's size; the screen goes back to what it was afterwards.
    ScreenSizeScope size(width, height);
    offscreen.Draw();
    return offscreen.SavePng(file, error);
}

void Frontend::RequestClose() {
    // Without SDL's event system there is no queue to push to. The loop reads the quit event on
    // its next poll and still finishes that pass, with one more tick and draw.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

int Frontend::RunWindow(Engine& engine, int width, int height) {
    std::string error;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not as a second mouse
    if (!StartSdl(error)) {
        std::cerr << error << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Night Keep", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "cannot open the window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without acceleration the window still opens; this renderer does not ask for vertical sync,
    // so the loop may have to pace itself by sleeping.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "cannot make a renderer: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        return 1;
    }
    SdlAudioOutput::Install();  // stays silent (recording) when no sound device opens
    {
        // The drawer lives in its own block so that its caches, built on this renderer, are gone
        // before SDL_DestroyRenderer runs below.
        SceneDrawer drawer(renderer, ImagesDir());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        // Asking for vertical sync does not mean getting it, so the flags are read back from the
        // renderer that was really made.
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        bool running = true;
        bool typing = false;
        // SDL can have text input switched on from the start; this brings it in line with typing
        // being false.
        SDL_StopTextInput();
        int64_t last = Platform::SteadyMicros();
        while (running) {
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            // Read anew on each pass, so a resize reaches this frame's layout and the finger
            // positions below.
            Screen::SetSize(ow, oh);
            EventSystem& events = EventSystem::Current();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_MOUSEBUTTONDOWN:
                        // Mouse events that SDL makes up from touches are skipped, since the
                        // finger cases queue those and a tap would otherwise count twice.
                        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                            events.QueuePointerDown(WindowToScreen(window, renderer, static_cast<float>(e.button.x),
                                                                   static_cast<float>(e.button.y)));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                            events.QueuePointerUp(WindowToScreen(window, renderer, static_cast<float>(e.button.x),
                                                                 static_cast<float>(e.button.y)));
                        break;
                    case SDL_MOUSEMOTION:
                        if (e.motion.which != SDL_TOUCH_MOUSEID)
                            events.QueuePointerMove(WindowToScreen(window, renderer, static_cast<float>(e.motion.x),
                                                                   static_cast<float>(e.motion.y)));
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERUP:
                    case SDL_FINGERMOTION: {
                        // Finger positions are fractions of the window with y down. On a 1080 x
                        // 1920 output, (0.25, 0.25) becomes (270, 1920 - 480) = (270, 1440).
                        Vector2 p{e.tfinger.x * static_cast<float>(ow), static_cast<float>(oh) - e.tfinger.y * static_cast<float>(oh)};
                        if (e.type == SDL_FINGERDOWN) events.QueuePointerDown(p);
                        else if (e.type == SDL_FINGERUP) events.QueuePointerUp(p);
                        else events.QueuePointerMove(p);
                        break;
                    }
                    case SDL_TEXTINPUT: events.QueueText(e.text.text); break;
                    case SDL_KEYDOWN:
                        // typing still holds the previous pass's answer here, as it is updated
                        // after the events. Characters come as SDL_TEXTINPUT; only the editing
                        // keys pass through this case.
                        if (!typing) break;
                        if (e.key.keysym.sym == SDLK_BACKSPACE) events.QueueKey(EventSystem::Key::Backspace);
                        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                            events.QueueKey(EventSystem::Key::Enter);
                        if (e.key.keysym.sym == SDLK_ESCAPE) events.QueueKey(EventSystem::Key::Escape);
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppFocus::Set(true);
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppFocus::Set(false);
                        break;
                    default: break;
                }
            }
            // The joystick from the arrow keys and WASD, unless a text field has the keys.
            bool wantText = events.FocusedInput() != nullptr;
            // SDL is told only when the focus changes between a field and none, not on every
            // frame.
            if (wantText != typing) {
                typing = wantText;
                if (typing)
                    SDL_StartTextInput();
                else
                    SDL_StopTextInput();
            }
            Vector2 joystick;
            if (!typing) {
                const Uint8* keys = SDL_GetKeyboardState(nullptr);
                if (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]) joystick.x -= 1;
                if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) joystick.x += 1;
                if (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]) joystick.y += 1;
                if (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S]) joystick.y -= 1;
                // Opposite keys have cancelled out by now. A diagonal would be 1.41 long against 1
                // for a straight direction, so (1, 1) becomes about (0.71, 0.71).
                if (joystick.x != 0 && joystick.y != 0) joystick = joystick.Normalized();
            }
            events.SetJoystickDirection(joystick);

            int64_t now = Platform::SteadyMicros();
            // A stall (a dragged window, a breakpoint) is not played back at once.
            int64_t dt = std::clamp<int64_t>(now - last, 0, 100000);
            // last takes the real time and not the clamped step, so the excess of a stall is
            // dropped for good: after 3 seconds the engine advances 100000 microseconds, a tenth
            // of a second.
            last = now;
            engine.Tick(dt);
            drawer.Draw();
            SDL_RenderPresent(renderer);
            if (!vsync) {
                // No vertical sync to wait on: hold the frame rate near 60 by sleeping.
                int64_t spent = Platform::SteadyMicros() - now;
                // SDL_Delay takes milliseconds: a frame that took 6000 microseconds sleeps (16000
                // - 6000) / 1000 = 10.
                if (spent < 16000) SDL_Delay(static_cast<Uint32>((16000 - spent) / 1000));
            }
        }
    }
    // Taken down in the reverse order of the setup, with the renderer going before the window it
    // draws to.
    SdlAudioOutput::Uninstall();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

}  // namespace nk
