// The name tag over another player's car: the owner's nickname and badges in the owner's chat colour, following the
// car on the screen, with a Challenge button while that car is near.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Button;
class Camera;
class Image;
class MeshRenderer;
class NetworkedCar;
class Text;
class UiRect;

class OpenWorld_PlayerUI : public Component {
 public:
  static constexpr const char* TemplatePath = "KV_PlayerUI";
  /// Of the tag's place, in window pixels, in its share of the distance to the car's point each frame.
  static constexpr float Follow = 0.8f;
  static constexpr float NearRaise = 15;

  /// Window pixels above the car's projected point.
  Vec3 ScreenOffset{0, 30, 0};
  Ref<Text> PlayerNameText;
  Ref<Button> ChallegeButton;
  Ref<Node> LicenseObject;
  Ref<Node> LicensePlateContainer;
  std::vector<Ref<Image>> Badges;

  Ref<NetworkedCar> target;
  Ref<Node> Content;
  Ref<Node> targetTransform;
  Ref<MeshRenderer> targetRenderer;
  Vec3 targetPosition{};
  bool ShowLicensePlate = false;
  Ref<Camera> cam;

  /// Made by a remote car for itself, under the HUD once it exists.
  static Ref<OpenWorld_PlayerUI> CreateFor(NetworkedCar& car);
  void SetTarget(NetworkedCar* car);
  void SetChallengeButtonActive(bool value);
  /// The owner's plate, shown beside the Challenge button.
  void SetLicensePlate(const std::string& licenseString);
  /// Plates worth more than this are shown on the tag.
  static constexpr int ShownPlateValue = 1'000'000;
  /// The owner of the car, as the room knows them; empty when it has none.
  const std::string& OwnerId() const;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  Routine Attach();
  Routine WaitForPlate();

  std::string ownerId_;
  bool attached_ = false;
};

}  // namespace tavix
