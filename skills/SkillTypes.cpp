/*
 * Registers the skill components with the engine, each under a string equal to its class name.
 * Some go through engine::RegisterSceneType and the others straight to
 * engine::TypeRegistry::Register: SpellAction, which declares FIELDS, takes the first way, and
 * SpawnServant, which declares none, takes the second. One call to RegisterSkillTypes runs the
 * whole list.
 */
#include "skills/SkillTypes.h"

#include "engine/scene/SceneFields.h"
#include "skills/ActionIcon.h"
#include "skills/ActionSkill.h"
#include "skills/AutoBillboardReposition.h"
#include "skills/Billboard.h"
#include "skills/CircleProjection.h"
#include "skills/ExplodeShatter.h"
#include "skills/MovingUvSelf.h"
#include "skills/ParticleColorHelper.h"
#include "skills/BulletAction.h"
#include "skills/SkillAction.h"
#include "skills/SkillDefault.h"
#include "skills/SkillRepeat.h"
#include "skills/SpawnServant.h"
#include "skills/SelfBuffEffect.h"
#include "skills/SpellAction.h"

void RegisterSkillTypes() {
    engine::RegisterSceneType<ActionIcon>("ActionIcon");
    engine::RegisterSceneType<ActionSkill>("ActionSkill");
    engine::RegisterSceneType<CircleProjection>("CircleProjection");
    engine::RegisterSceneType<ExplodeShatter>("ExplodeShatter");
    engine::RegisterSceneType<SelfBuffEffect>("SelfBuffEffect");
    engine::RegisterSceneType<ParticleColorHelper>("ParticleColorHelper");
    engine::TypeRegistry::Register<SkillDefault>("SkillDefault");
    engine::TypeRegistry::Register<SkillRepeat>("SkillRepeat");
    engine::RegisterSceneType<SkillAction>("SkillAction");
    engine::RegisterSceneType<BulletAction>("BulletAction");
    engine::TypeRegistry::Register<SpawnServant>("SpawnServant");
    engine::TypeRegistry::Register<AutoBillboardReposition>("AutoBillboardReposition");
    engine::RegisterSceneType<SpellAction>("SpellAction");
    engine::TypeRegistry::Register<Billboard>("Billboard");
    // Neither this type nor RotateBackLightPlane has an include of its own name here; their
    // declarations arrive through the headers above, so dropping one that looks unneeded can break
    // this list.
    engine::RegisterSceneType<BillboardStart>("BillboardStart");
    engine::RegisterSceneType<MovingUvSelf>("MovingUvSelf");
    engine::RegisterSceneType<RotateBackLightPlane>("RotateBackLightPlane");
}
