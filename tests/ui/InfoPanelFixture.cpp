/*
 * Builds the two information panels object by object and assigns each widget to the panel field
 * that uses it. Both builders hang their panel under the hub, so the hub must exist first, and
 * both return it switched off for the test to open. They share the header's helpers for stars,
 * skill icons and equipment rows, which keeps these parts alike in both panels.
 */
#include "tests/ui/InfoPanelFixture.h"

namespace infotest {

// Also registers the panel with the hub, so code that goes through hub->infoPanel finds the same
// object as the returned pointer.
InformationPanel* InfoPanelFixture::MakeInfoPanel() {
    engine::SceneObject* object = Object("InformationPanel", hub->Owner());
    auto* panel = object->AddComponent<InformationPanel>();
    hub->infoPanel = panel;
    panel->face = ImageAt("face", object);
    panel->element = ImageAt("element", object);
    panel->nameLv = TextAt("nameLv", object);
    panel->subjectionT = TextAt("subjectionT", object);
    engine::SceneObject* bar = Object("bar", object);
    panel->barUnit = ImageAt("barUnit", bar);
    // The label is not assigned to a panel field. It sits beside the bar image under the same
    // parent, so its place and name have to stay as they are for code that looks it up.
    TextAt("barUnitT", bar);
    panel->rank = TextAt("rank", object);
    engine::SceneObject* spec = Object("defaultSpecObj", object);
    panel->defaultSpecObj = spec;
    panel->sourceObj = Object("sourceObj", object);
    panel->ability = TextAt("ability", spec);
    panel->atkSpeedT = TextAt("atkSpeedT", spec);
    panel->resistance = TextAt("resistance", spec);
    panel->range = TextAt("range", spec);
    panel->movement = TextAt("movement", spec);
    engine::SceneObject* harvest = Object("harvest", spec);
    // Gold and element texts each get a line object as parent, so one line can be switched off
    // without the other.
    panel->goldT = TextAt("goldT", Object("goldLine", harvest));
    panel->elementT = TextAt("elementT", Object("elementLine", harvest));
    panel->count = TextAt("count", harvest);
    panel->lockTag = Object("lockTag", object);
    // The handler holds a checked reference instead of a bare pointer: a click that comes after
    // the panel is gone does nothing.
    engine::Ref<InformationPanel> self(panel);
    engine::Button* lock = ButtonAt("lockImg", object, [self] {
        if (self) self->HoldUnit();
    });
    panel->lockImg = lock->Owner()->GetComponent<engine::Image>();
    // The image starts with the lock sprite, and the unlock sprite is kept in a field of its own
    // for the swap.
    panel->lockImg->sprite = engine::Sprite("Icons/ui", "lock", 10.0f, 10.0f);
    panel->unLockSpr = engine::Sprite("Icons/ui", "unlock", 10.0f, 10.0f);
    panel->ratings = MakeStars("ratings", object);
    panel->skills = TextAt("skills", object);
    // The list starts with a single icon, which serves as the template for more.
    panel->tips.push_back(MakeSkillIcon(object));
    panel->equipBtns = MakeEquipRow(object);
    object->SetActive(false);
    return panel;
}

// One panel with two halves: everything under userAdd belongs to the farm view, everything under
// avataAdd to the avatar view. Each half has its own bar, so the halves can be shown separately.
PlayerInfoPanel* InfoPanelFixture::MakePlayerPanel() {
    engine::SceneObject* object = Object("PlayerInfoPanel", hub->Owner());
    auto* panel = object->AddComponent<PlayerInfoPanel>();
    engine::SceneObject* farm = Object("userAdd", object);
    panel->userAdd = farm;
    panel->restoreBuffA = TextAt("restoreBuffA", farm);
    panel->restoreBuffB = TextAt("restoreBuffB", farm);
    engine::SceneObject* face = Object("rAvata", farm);
    face->AddComponent<engine::Image>();
    // The represent button shares its object with the face image, and its level text and stars are
    // children of that object.
    panel->rAvata = face->AddComponent<ButtonRepresent>();
    panel->rAvata->levT = TextAt("levT", face);
    panel->rAvata->stars = MakeStars("stars", face);
    panel->farmLvT = TextAt("farmLvT", farm);
    panel->farmNameT = TextAt("farmNameT", farm);
    panel->privateTagT = TextAt("privateTagT", farm);
    engine::SceneObject* userBar = Object("userBar", farm);
    panel->barUser = ImageAt("barUser", userBar);
    TextAt("barUserT", userBar);
    panel->farmSkill = TextAt("farmSkill", farm);
    panel->farmRestore = TextAt("farmRestore", farm);
    engine::SceneObject* avatar = Object("avataAdd", object);
    panel->avataAdd = avatar;
    panel->levelT = TextAt("levelT", avatar);
    panel->nameT = TextAt("nameT", avatar);
    panel->character = ImageAt("character", avatar);
    panel->element = ImageAt("element", avatar);
    panel->representTag = ImageAt("representTag", avatar);
    engine::SceneObject* avatarBar = Object("avatarBar", avatar);
    panel->barAvata = ImageAt("barAvata", avatarBar);
    TextAt("barAvataT", avatarBar);
    // The panel keeps the button's object, not the Button component, and the click handler is
    // empty.
    panel->representBtn = ButtonAt("representBtn", avatar, [] {})->Owner();
    panel->stars = MakeStars("stars", avatar);
    panel->equipBtns = MakeEquipRow(avatar);
    panel->ability = TextAt("ability", avatar);
    panel->resistance = TextAt("resistance", avatar);
    panel->movement = TextAt("movement", avatar);
    panel->range = TextAt("range", avatar);
    panel->atkSpeedT = TextAt("atkSpeedT", avatar);
    panel->skills = TextAt("skills", avatar);
    panel->tips.push_back(MakeSkillIcon(avatar));
    panel->btnGrowCap = Object("btnGrowCap", avatar);
    panel->btnRankUp = Object("btnRankUp", avatar);
    object->SetActive(false);
    return panel;
}

}  // namespace infotest
