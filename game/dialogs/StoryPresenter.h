// The story presenter of a level scene as the scenes build it: the four bubble templates (left and
// right, still or sliding in) and a presenter on a child of the dialogs panel, at the bubbles'
// resting place.
#pragma once

#include "platform/ui/Rect.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Templates;
class Ui;
class World;
}  // namespace platform

namespace game {

// Template names. The "In" ones carry a move-in animation (the one-bubble presenter plays it).
inline constexpr std::string_view kBubbleLeft = "DialogBubbleLeft";
inline constexpr std::string_view kBubbleRight = "DialogBubbleRight";
inline constexpr std::string_view kBubbleLeftIn = "DialogBubbleLeftIn";
inline constexpr std::string_view kBubbleRightIn = "DialogBubbleRightIn";
inline constexpr std::string_view kPresenterName = "DialogPresenter";

// Speaker pictures (picture names the renderer's library holds).
inline constexpr std::string_view kSpeakerDore = "speaker_dore";
inline constexpr std::string_view kSpeakerDare = "speaker_dare";
inline constexpr std::string_view kSpeakerZezad = "speaker_zezad";

// Registers the four bubble templates (again for every scene: what is there already stays).
void register_dialog_templates(platform::Templates& templates);

enum class PresenterKind { Stacking, OneBubble };

// Builds the presenter under `dialogsPanel` with its two hidden templates; returns its object.
platform::GameObject& build_story_presenter(platform::World& world, platform::GameObject& dialogsPanel,
                                            PresenterKind kind);

// The story bubbles on screen, newest first (either presenter).
std::vector<platform::GameObject*> shown_bubbles(const platform::World& world);
// What a bubble covers on the screen (pixels): its body and its speaker's picture.
std::optional<platform::Rect> bubble_screen_rect(const platform::Ui& ui, const platform::GameObject& bubble);

}  // namespace game
