/*
 * Registers the component types under text names, in one call that also registers the content
 * types at its end. The names are written out by hand, so renaming a class does not change the
 * name it is registered under. Some types go straight to the registry and others through
 * RegisterSceneType; BalanceParam, which declares FIELDS, is among the latter.
 */
#include "core/CoreTypes.h"

#include "core/AdsManager.h"
#include "core/BalanceParam.h"
#include "core/FSMTest.h"
#include "core/FSMUnit.h"
#include "core/GameInstance.h"
#include "core/KeepFirstComponent.h"
#include "core/LocalPushManager.h"
#include "core/SoundManager.h"
#include "core/TestParam.h"
#include "core/TimeManager.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/scene/SceneFields.h"
#include "engine/object/TypeRegistry.h"

void RegisterCoreTypes() {
    engine::TypeRegistry::Register<GameInstance>("GameInstance");
    engine::TypeRegistry::Register<KeepFirstComponent>("KeepFirstComponent");
    engine::TypeRegistry::Register<AdsManager>("AdsManager");
    engine::TypeRegistry::Register<TimeManager>("TimeManager");
    engine::TypeRegistry::Register<LocalPushManager>("LocalPushManager");
    engine::TypeRegistry::Register<FSMTest>("FSMTest");
    engine::RegisterSceneType<FSMUnit>("FSMUnit");
    engine::RegisterSceneType<TestParam>("TestParam");
    engine::RegisterSceneType<BalanceParam>("BalanceParam");
    engine::RegisterSceneType<SoundManager>("SoundManager");
    RegisterContentTypes();
}
