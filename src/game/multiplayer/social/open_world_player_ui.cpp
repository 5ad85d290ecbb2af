/*
 * Makes the tag from its template, ties it to one car, and moves it toward that car's place on the
 * screen. CreateFor binds the car and starts the wait for its plate, while OnStart runs Attach,
 * which waits for the dashboard, hangs the tag beneath it and picks the camera. Until Attach sets
 * attached_, OnLateUpdate leaves the tag alone. After that, OnUpdate watches for the car's end and
 * OnLateUpdate does the placing.
 */
#include "game/multiplayer/social/open_world_player_ui.h"

#include "game/multiplayer/challenge/challenge_ui_manager.h"
#include "game/multiplayer/social/in_game_match_making.h"
#include "game/plates/license_base.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/language/string_extension.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/arabic.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/network_view.h"
#include "platform/resources.h"
#include "platform/widgets.h"

namespace tavix {

Ref<OpenWorld_PlayerUI> OpenWorld_PlayerUI::CreateFor(NetworkedCar& car) {
  // The result is null when the template does not load, no node is made, or the made node carries
  // no OpenWorld_PlayerUI, so a caller has to check it.
  const Template tag = Resources::LoadTemplate(TemplatePath);
  if (!tag) return nullptr;
  const Ref<Node> made = tag.Create();
  if (!made) return nullptr;
  const Ref<OpenWorld_PlayerUI> ui = made->Find<OpenWorld_PlayerUI>();
  if (ui) {
    ui->SetTarget(&car);
    ui->StartRoutine(ui->WaitForPlate());
  }
  return ui;
}

const std::string& OpenWorld_PlayerUI::OwnerId() const { return ownerId_; }

void OpenWorld_PlayerUI::OnStart() { StartRoutine(Attach()); }

Routine OpenWorld_PlayerUI::Attach() {
  // The dashboard may come up after this tag, and its node is needed as the parent.
  co_await Until([] { return static_cast<bool>(CarDashboard::Instance); });
  node.SetParent(CarDashboard::Instance->node, Keep::LocalPose);
  if (node.ChildCount() > 0) Content = node.Child(0);
  if (ChallegeButton) ChallegeButton->node.SetActive(false);
  if (LicenseObject) LicenseObject->SetActive(false);
  cam = Camera::Main();
  if (!cam) cam = Camera::OnScreen();
  attached_ = true;
}

void OpenWorld_PlayerUI::SetTarget(NetworkedCar* car) {
  if (!car) {
    Log::Error("<Color=Red><b>Missing</b></Color> NetworkedCar target for PlayerUI.SetTarget.");
    return;
  }
  target = *car;
  targetTransform = car->node;
  targetRenderer = car->FindInChildren<MeshRenderer>(Search::All);
  node.name = car->node.name + "_UI";
  std::string nickname;
  if (const Ref<NetworkView> view = car->View()) {
    nickname = view->OwningPlayer().nickname;
    ownerId_ = view->OwningPlayer().userId;
  }
  if (PlayerNameText) PlayerNameText->text = StringExtension::FixLetters(Arabic::ToDisplay(nickname));
  if (ChallegeButton)
    ChallegeButton->onClick.Subscribe(this, [this] {
      // ownerId_ is read when the button is pressed, not when the handler is subscribed.
      if (ChallengeUIManager::Instance) ChallengeUIManager::Instance->ShowInvitePanel(ownerId_);
    });
  // Without a slot (more players than colours) the badges keep their own colour.
  if (InGameMatchMaking::Instance) {
    if (const ChatNameColors* slot = FindColorSlot(InGameMatchMaking::Instance->chatNameColors, ownerId_)) {
      for (const Ref<Image>& badge : Badges) {
        if (badge) badge->color = slot->color;
      }
    }
  }
}

void OpenWorld_PlayerUI::SetChallengeButtonActive(bool value) {
  // The offset moves by a relative step, so calls have to alternate: from 30, true raises it to 45
  // and false brings it back to 30.
  ScreenOffset.y += value ? NearRaise : -NearRaise;
  if (ChallegeButton) ChallegeButton->node.SetActive(value);
  if (LicenseObject && ShowLicensePlate) LicenseObject->SetActive(value);
}

Routine OpenWorld_PlayerUI::WaitForPlate() {
  // The car's record tells the plate's worth once it has been built.
  co_await Until([this] {
    const Ref<CarModificationBuilder> builder = target ? target->FindInChildren<CarModificationBuilder>() : nullptr;
    // A worth of 0 means the record is not built yet. The wait also ends when the car or its
    // builder is gone, so it cannot hang on a missing car.
    return !builder || builder->licensePlateValue != 0;
  });
  const Ref<CarModificationBuilder> builder = target ? target->FindInChildren<CarModificationBuilder>() : nullptr;
  // The limit itself is excluded: a plate worth 1,000,000 stays off the tag, one worth 1,000,001
  // goes on.
  if (builder && builder->licensePlateValue > ShownPlateValue) SetLicensePlate(builder->licenseString());
}

void OpenWorld_PlayerUI::SetLicensePlate(const std::string& licenseString) {
  if (!LicensePlateContainer) return;
  const Template plate = LicenseBase::GetLicenseFromResources(licenseString);
  if (!plate) return;
  const Ref<Node> made = plate.Create(LicensePlateContainer);
  if (!made) return;
  made->SetLocalPosition({});
  made->SetLocalRotation({});
  // Fitted to the tag's slot, however large the plate is drawn in the garage.
  const Ref<UiRect> slot = LicensePlateContainer->Find<UiRect>();
  const Ref<UiRect> face = made->Find<UiRect>();
  // One factor for all axes keeps the plate's proportions: a slot 30 high and a face 120 high give
  // 0.25. The height test keeps the division away from zero.
  if (slot && face && face->size.y > 0) made->SetLocalScale(Vec3(slot->size.y / face->size.y));
  if (const Ref<LicenseBase> shown = made->Find<LicenseBase>()) shown->SetLicensePlate(licenseString);
  ShowLicensePlate = true;
  // A plate that comes while the car is already near shows at once, beside the Challenge button.
  if (LicenseObject && ChallegeButton && ChallegeButton->node.IsActiveSelf()) LicenseObject->SetActive(true);
}

void OpenWorld_PlayerUI::OnUpdate() {
  if (!target) {
    // The tag does not outlive its car; returning here also keeps the lookup below from using an
    // empty target.
    node.Destroy();
    return;
  }
  // A part that is refitted goes with its renderer: the tag follows the car's first renderer as it is now.
  if (!targetRenderer) targetRenderer = target->FindInChildren<MeshRenderer>(Search::All);
}

void OpenWorld_PlayerUI::OnLateUpdate() {
  if (!attached_) return;
  // The child is hidden rather than this node, which stays active to bring it back when the
  // renderer is visible again.
  if (targetRenderer && Content) Content->SetActive(targetRenderer->IsVisible());
  UiRect* rect = node.Find<UiRect>().Get();
  if (!rect) return;
  // If the car's node is gone, the last known position stays in use.
  if (targetTransform) targetPosition = targetTransform->Position();
  if (cam && cam->node.IsActive()) {
    const Vec3 projected = cam->WorldToScreen(targetPosition);
    // Behind the camera the projection mirrors the car onto the screen.
    if (projected.z <= 0) {
      // This overrides the visibility set above, since a renderer can count as visible while its
      // projected point is unusable.
      if (Content) Content->SetActive(false);
      return;
    }
    const Vec2 wanted = Vec2(projected) + Vec2(ScreenOffset);
    const Vec2 now = rect->WindowPosition();
    // Each frame covers 0.8 of what is left: a tag 100 pixels off moves 80, then 16, leaving 4.
    // The share is per frame, not scaled by elapsed time.
    rect->SetWindowPosition(now + (wanted - now) * Follow);
  } else {
    // Without an active camera there is nothing to project with, so the tag is parked outside the
    // window.
    rect->SetWindowPosition({-100, -100});
  }
}

}  // namespace tavix
