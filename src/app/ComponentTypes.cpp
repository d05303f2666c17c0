/*
 * Lists the component types the game knows and supplies them as a registry. One function adds the
 * types to a registry its caller owns; the other runs it once on an empty registry and hands out
 * that single result by const reference. Code that turns scene objects into file data, such as the
 * scene dump command, takes this shared registry as its guide to the types. The list is written by
 * hand, so a new component needs both its include and its own line here.
 */
#include "app/ComponentTypes.h"

#include "app/AmbientLoopStart.h"
#include "app/FieldCameraFit.h"
#include "app/FrameCounterText.h"
#include "app/InterfaceFit.h"
#include "app/ScreenLayouts.h"
#include "audio/AudioSourceListener.h"
#include "audio/PlaySoundButton.h"
#include "audio/SoundManager.h"
#include "audio/SoundsController.h"
#include "boosters/BigBangEffect.h"
#include "boosters/BombEffect.h"
#include "boosters/Bonus.h"
#include "boosters/BonusesController.h"
#include "boosters/CrossEffect.h"
#include "boosters/FlyingMoney.h"
#include "boosters/GrowBuster.h"
#include "boosters/IncomeBusterButton.h"
#include "boosters/OkWindow.h"
#include "boosters/SimpleAndRewardWindow.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DesktopPurchaseStore.h"
#include "engine/platform/ReachabilityMonitor.h"
#include "engine/platform/ToastPresenter.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "field/AutoRotate.h"
#include "field/CameraViewOptimisation.h"
#include "field/CanvasScaleController.h"
#include "field/DronesContainer.h"
#include "field/Grass.h"
#include "field/GrassField.h"
#include "field/GrassFieldParticleController.h"
#include "field/GrassRegrowth.h"
#include "field/NoFog.h"
#include "field/Saw.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/OfflineIncomeController.h"
#include "game/OfflineIncomeWindow.h"
#include "game/OfflineTimeTracker.h"
#include "services/Ad.h"
#include "services/InvisibleAdDebugButton.h"
#include "services/LoadScene.h"
#include "services/Notifications.h"
#include "services/ReciveAndroidMsgUtil.h"
#include "services/SendMsgAndroidUtil.h"
#include "services/ShopManager.h"
#include "services/VideoAds.h"
#include "ui/ButtonSpriteSwapper.h"
#include "ui/GoldViewController.h"
#include "ui/OpenURLButton.h"
#include "ui/OptionsController.h"
#include "ui/OptionsPopUpMenu.h"
#include "ui/PurchaseButton.h"
#include "ui/RateWindow.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/ScoreView.h"
#include "ui/ScreenshotTaker.h"
#include "ui/WindowKeys.h"
#include "ui/TutorialController.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"
#include "utilities/BgFlashMaker.h"
#include "utilities/ButtonSpriteSwapper.h"
#include "utilities/CollisionEvent.h"
#include "utilities/CoroutineHandler.h"
#include "utilities/FpsCounter.h"
#include "utilities/InvisibleRaycastTarget.h"
#include "utilities/ObjectsEnablerOnAwake.h"
#include "utilities/Timer.h"
#include "utilities/TransformRatioController.h"
#include "utilities/alpha_animation/AlphaAnimatedImage.h"
#include "utilities/alpha_animation/AlphaAnimatedMesh.h"
#include "utilities/alpha_animation/AlphaAnimatedParticles.h"
#include "utilities/alpha_animation/AlphaAnimatedSprite.h"
#include "utilities/alpha_animation/AlphaAnimatedText.h"
#include "utilities/alpha_animation/AlphaAnimatedTextUi.h"
#include "utilities/alpha_animation/ColorAnimationHandler.h"
#include "utilities/alpha_animation/MaterialColorChanger.h"
#include "utilities/alpha_animation/ParticlesParameterController.h"
#include "utilities/particles/ParticleEffectsController.h"

namespace tuft {

// Fills the registry it is given and keeps no state itself, so a caller can build a separate
// registry as well as use the shared one. Each line passes the type as an explicit template
// argument, with no object made here. That is why the headers above are needed although nothing
// else here uses them: the compiler must know the class at the point of the call.
void RegisterComponentTypes(ComponentRegistry& registry) {
  // The lines follow the source folders in the order of the includes: app, audio, boosters,
  // engine, field, game, services, ui, utilities. Keeping a new line in its folder's group makes
  // it easy to compare the two lists and spot a type that is included but not registered.
  registry.Register<AmbientLoopStart>();
  registry.Register<FieldCameraFit>();
  registry.Register<FrameCounterText>();
  registry.Register<InterfaceFit>();
  registry.Register<ScreenLayouts>();
  registry.Register<AudioSourceListener>();
  registry.Register<PlaySoundButton>();
  registry.Register<SoundManager>();
  registry.Register<SoundsController>();
  registry.Register<BigBangEffect>();
  registry.Register<BombEffect>();
  registry.Register<Bonus>();
  registry.Register<BonusesController>();
  registry.Register<CrossEffect>();
  registry.Register<FlyingMoney>();
  registry.Register<GrowBuster>();
  registry.Register<IncomeBusterButton>();
  registry.Register<OkWindow>();
  registry.Register<SimpleAndRewardWindow>();
  // Engine components are listed beside the game's own and get no special treatment. Basic ones
  // such as the transform, colliders and renderers need their line here just as much as a game
  // controller does.
  registry.Register<AudioSource>();
  registry.Register<Transform>();
  registry.Register<BoxCollider>();
  registry.Register<PlaneCollider>();
  registry.Register<Rigidbody>();
  registry.Register<SphereCollider>();
  registry.Register<DesktopPurchaseStore>();
  registry.Register<ReachabilityMonitor>();
  registry.Register<ToastPresenter>();
  registry.Register<Animator>();
  registry.Register<Camera>();
  registry.Register<ParticleSystem>();
  registry.Register<ShapeRenderer>();
  registry.Register<SpriteRenderer>();
  registry.Register<TextMesh>();
  registry.Register<Button>();
  registry.Register<Canvas>();
  registry.Register<CanvasScaler>();
  registry.Register<Image>();
  registry.Register<LayoutGroup>();
  registry.Register<RectMask>();
  registry.Register<RectTransform>();
  registry.Register<ScrollRect>();
  registry.Register<Text>();
  registry.Register<Toggle>();
  registry.Register<UiEventSystem>();
  registry.Register<AutoRotate>();
  registry.Register<CameraViewOptimisation>();
  registry.Register<CanvasScaleController>();
  registry.Register<DronesContainer>();
  registry.Register<Grass>();
  registry.Register<GrassField>();
  registry.Register<GrassFieldParticleController>();
  registry.Register<GrassRegrowth>();
  registry.Register<NoFog>();
  registry.Register<Saw>();
  registry.Register<CurrencyManager>();
  registry.Register<GameController>();
  registry.Register<LevelController>();
  registry.Register<OfflineIncomeController>();
  registry.Register<OfflineIncomeWindow>();
  registry.Register<OfflineTimeTracker>();
  registry.Register<Ad>();
  registry.Register<InvisibleAdDebugButton>();
  registry.Register<LoadScene>();
  registry.Register<Notifications>();
  registry.Register<ReciveAndroidMsgUtil>();
  registry.Register<SendMsgAndroidUtil>();
  registry.Register<ShopManager>();
  registry.Register<VideoAds>();
  // Two classes share this short name. Unqualified, it means the one directly in namespace tuft;
  // the other is registered further down with its namespace spelled out.
  registry.Register<ButtonSpriteSwapper>();
  registry.Register<GoldViewController>();
  registry.Register<OpenURLButton>();
  registry.Register<OptionsController>();
  registry.Register<OptionsPopUpMenu>();
  registry.Register<PurchaseButton>();
  registry.Register<RateWindow>();
  registry.Register<RestartUpgradeButton>();
  registry.Register<ScoreView>();
  registry.Register<ScreenshotTaker>();
  registry.Register<WindowKeys>();
  registry.Register<TutorialController>();
  registry.Register<UpgradeButton>();
  registry.Register<UpgradePanel>();
  registry.Register<BgFlashMaker>();
  // The qualifier is what makes this a different type from the ButtonSpriteSwapper above. Without
  // it the line would still compile, but it would register the first class a second time and leave
  // this one out.
  registry.Register<Utilities::ButtonSpriteSwapper>();
  registry.Register<CollisionEvent>();
  registry.Register<Utilities::CoroutineHandler>();
  registry.Register<FpsCounter>();
  registry.Register<InvisibleRaycastTarget>();
  registry.Register<ObjectsEnablerOnAwake>();
  registry.Register<Timer>();
  registry.Register<TransformRatioController>();
  // From here on the types sit in nested namespaces, so their full path from tuft is written out
  // instead of using directives, which would make the shared ButtonSpriteSwapper name ambiguous.
  registry.Register<Utilities::Particles::ParticleEffectsController>();
  registry.Register<Utilities::AlphaAnimation::AlphaAnimatedImage>();
  registry.Register<Utilities::AlphaAnimation::AlphaAnimatedMesh>();
  registry.Register<Utilities::AlphaAnimation::AlphaAnimatedParticles>();
  registry.Register<Utilities::AlphaAnimation::AlphaAnimatedSprite>();
  registry.Register<Utilities::AlphaAnimation::AlphaAnimatedText>();
  registry.Register<Utilities::AlphaAnimation::AlphaAnimatedTextUi>();
  registry.Register<Utilities::AlphaAnimation::ColorAnimationHandler>();
  registry.Register<Utilities::AlphaAnimation::MaterialColorChanger>();
  // This class lives in the Components namespace although its header is in the alpha_animation
  // folder with the types above, so the folder does not tell which qualifier to write.
  registry.Register<Utilities::Components::ParticlesParameterController>();
}

// Returns the same registry object at each call, so callers may keep the reference while the
// program runs. It is const: a type cannot be added through it later and has to be in the list
// above before the first call.
const ComponentRegistry& GameComponentTypes() {
  // A function-local static is built when control first reaches it, which avoids depending on the
  // order in which globals of different source files are initialised. The language also makes
  // threads that arrive during the first call wait until it is done. The lambda lets a const
  // object be filled by several statements: they work on a local, and the finished value
  // initialises the static.
  static const ComponentRegistry registry = [] {
    ComponentRegistry all;
    RegisterComponentTypes(all);
    return all;
  }();
  return registry;
}

}  // namespace tuft
