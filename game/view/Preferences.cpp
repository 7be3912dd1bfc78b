// The player's preferences in settings.json (see Preferences.h).
#include "game/view/Preferences.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/ui/Ui.h"

#include <fmt/format.h>
#include <algorithm>

namespace game {

namespace {

// Keeps typed copies of the player's choices in step with a platform::Settings store. Reading goes
// through reload(), which replaces an unusable palette or text size by its default. Writing goes
// through the setters: each changes its member and the store, then save() raises the version,
// writes the key to the file and calls apply() for the interface. settings_ points either at a
// caller's store or at the one held in own_, so a caller's store must outlive its use here, and
// use_own() has to run before it is destroyed.
std::string source_of(const platform::Settings& settings) {
  return platform::log_quoted(settings.file() ? settings.file()->string() : std::string("settings"));
}

std::string palette_names() {
  std::string names;
  for (Palette p : kPalettes) names += (names.empty() ? "" : ", ") + std::string(palette_name(p));
  return names;
}

}  // namespace

std::vector<platform::SettingDefinition> preference_setting_definitions() {
  std::vector<platform::SettingDefinition> out{
      {std::string(preference::kPalette), std::string(palette_name(Palette::Default)), false, true},
      {std::string(preference::kReducedMotion), false, false, true},
      {std::string(preference::kTextSize), std::int32_t{kTextSizes[0]}, false, true},
      {std::string(preference::kMoveBuffer), true, false},
  };
  for (platform::SettingDefinition& d : platform::Controls::setting_definitions()) out.push_back(std::move(d));
  return out;
}

Preferences::Preferences(platform::World& world, platform::Settings* settings)
    : world_(world), settings_(settings), controls_(world) {
  if (!settings_) {
    own_ = std::make_unique<platform::Settings>(preference_setting_definitions());
    settings_ = own_.get();
  }
  settings_->add_definitions(preference_setting_definitions());
  world_.provide<Preferences>(this);
  reload();
}

void Preferences::use(platform::Settings& settings) {
  // The pointer moves to the new store before the old one is freed, so settings_ does not dangle
  // in between.
  settings_ = &settings;
  own_.reset();
  settings_->add_definitions(preference_setting_definitions());
  reload();
}

void Preferences::use_own() {
  auto own = std::make_unique<platform::Settings>(preference_setting_definitions());
  // Copies just the keys that are set. An unset reducedMotion must stay unset, because reload()
  // takes a set key as the player's own choice and would then stop following the device.
  for (const platform::SettingDefinition& d : preference_setting_definitions())
    if (settings_->is_set(d.key))
      if (auto value = settings_->value(d.key)) own->set(d.key, std::move(*value));
  // Replaced only after the copying: settings_ may point into the present own_, which this
  // assignment destroys. The members already hold the values, so no reload is needed.
  own_ = std::move(own);
  settings_ = own_.get();
}

Preferences::~Preferences() {
  // Withdraws the service only if it is still this object; another Preferences may have been
  // registered since.
  if (world_.find_service<Preferences>() == this) world_.provide<Preferences>(nullptr);
}

void Preferences::reload() {
  const platform::Settings& s = *settings_;
  const std::string& name = s.text(preference::kPalette);
  if (const auto palette = palette_from_name(name)) {
    palette_ = *palette;
  } else {
    palette_ = Palette::Default;
    platform::log::warning("{} {}: {} is not a palette ({}); the game's own colours are used", source_of(s),
                           platform::log_quoted(preference::kPalette), platform::log_quoted(name), palette_names());
  }
  move_buffer_ = s.flag(preference::kMoveBuffer);
  // Emptied first, so that a choice from an earlier load does not survive when the key is no
  // longer set.
  motion_.reset();
  if (s.is_set(preference::kReducedMotion)) motion_ = s.flag(preference::kReducedMotion);
  const int size = s.integer(preference::kTextSize);
  // Tests for membership, not range: 110 lies between 100 and 125 but still falls back to 100. The
  // store keeps the value it had.
  if (std::find(kTextSizes.begin(), kTextSizes.end(), size) != kTextSizes.end()) {
    text_size_ = size;
  } else {
    text_size_ = kTextSizes[0];
    platform::log::warning("{} {}: {} is not a text size (100, 125 or 150); 100 is used", source_of(s),
                           platform::log_quoted(preference::kTextSize), size);
  }
  controls_.load(s);
  ++version_;
}

// The player's choice wins even when it is false; without a choice or a device the answer is
// false.
bool Preferences::reduced_motion() const {
  if (motion_) return *motion_;
  const auto* device = world_.find_service<platform::Device>();
  return device && device->prefers_reduced_motion();
}

void Preferences::set_palette(Palette palette) {
  palette_ = palette;
  settings_->set(preference::kPalette, std::string(palette_name(palette)));
  save(preference::kPalette);
}

void Preferences::set_reduced_motion(bool on) {
  motion_ = on;
  settings_->set(preference::kReducedMotion, on);
  save(preference::kReducedMotion);
}

void Preferences::set_move_buffer(bool on) {
  move_buffer_ = on;
  settings_->set(preference::kMoveBuffer, on);
  save(preference::kMoveBuffer);
}

void Preferences::set_text_size(int percent) {
  // A refused size returns before anything changes: member, store, file and version stay as they
  // were.
  if (std::find(kTextSizes.begin(), kTextSizes.end(), percent) == kTextSizes.end()) {
    platform::log::error("preferences: {} is not a text size (100, 125 or 150); it stays {}", percent, text_size_);
    return;
  }
  text_size_ = percent;
  settings_->set(preference::kTextSize, std::int32_t{percent});
  save(preference::kTextSize);
}

void Preferences::save_controls() {
  controls_.store(*settings_);
  // The views passed to save() point into these strings, so the vector needs a name that lives
  // through the call.
  const std::vector<std::string> keys = platform::Controls::setting_keys();
  settings_->save(std::vector<std::string_view>(keys.begin(), keys.end()));
}

// Expects the setter to have put the new value into the store already, since this writes the store
// out.
void Preferences::save(std::string_view key) {
  ++version_;
  settings_->save({key});
  apply();
}

void Preferences::apply() const {
  if (auto* ui = world_.find_service<platform::Ui>()) {
    ui->set_reduced_motion(reduced_motion());
    // The interface takes a factor, so 125 per cent becomes 1.25.
    ui->set_text_scale(static_cast<float>(text_size_) / 100.0f);
  }
}

}  // namespace game
