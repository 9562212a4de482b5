/*
 * Fills and scrolls the league board, and draws its rows. ShowRankingBoard and SelectRange choose
 * between the top list and the player's own range; offline both draw at once from generated data,
 * online they send a request and Server_OnRank stores and sorts the answer first. Both ways meet
 * in ResetRankingBoard, which fills the rows, colours the tabs, sets the drag limit and, for the
 * player's range, scrolls to the player. The RankingButton methods at the end draw a single row.
 */
#include "screens/RankingPanel.h"

#include <algorithm>

#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ListRows.h"
#include "server/BattlePackets.h"
#include "server/NetUtil.h"
#include "server/WWWPacketRequester.h"
#include "stage/DragScreenControl.h"
#include "ui/UIManager.h"

void RankingPanel::InitLoad() {
    isLoaded = true;
    RankingButton* first = baseBlock.Get();
    if (first) {
        engine::SceneObject* row = first->Owner();
        basePos = row->LocalPosition();
        hStep = listrows::RowStep(*row);
        for (engine::SceneObject* made : listrows::CloneRows(*row, rowNum, hStep)) {
            blocks.push_back(made->GetComponent<RankingButton>());
        }
        // The unscrolled position, to which every change of range and every closing returns the
        // group.
        if (engine::SceneObject* group = ListGroup()) ogPos = group->LocalPosition();
    }
    if (!buttons.empty() && buttons[0]) {
        // Read before any tab is coloured, so this is the look of an unselected tab.
        if (const auto* image = buttons[0]->Owner()->GetComponent<engine::Image>()) ogC = image->color;
    }
    // Made once per panel, so the invented players stay the same each time the board is opened.
    if (GameInstance::IsOffline()) MakeTestRankingData();
}

// The copies share the template's parent, so moving that one object scrolls all the rows.
engine::SceneObject* RankingPanel::ListGroup() const {
    return baseBlock ? baseBlock->Owner()->Parent() : nullptr;
}

void RankingPanel::ShowRankingBoard() {
    if (!isLoaded) InitLoad();
    isTop = false;
    curType = RankingType::PlotStorm;
    // Online the panel is not shown yet: Server_OnRank does it after a good answer, so a failed
    // request doesn't open an empty board.
    if (!GameInstance::IsOffline()) {
        SendRank();
        return;
    }
    ResetRankingBoard(curType, isTop);
    Owner()->SetActive(true);
}

void RankingPanel::SelectRange(bool top) {
    // Tapping the range already chosen neither scrolls the list back nor sends another request.
    if (top == isTop) return;
    isTop = top;
    // Undoes the scroll of the former range before the new rows are measured.
    if (engine::SceneObject* group = ListGroup()) group->SetLocalPosition(ogPos);
    if (!GameInstance::IsOffline()) SendRank();
    else ResetRankingBoard(curType, isTop);
}

void RankingPanel::HideRankingPanel() {
    if (engine::SceneObject* group = ListGroup()) group->SetLocalPosition(ogPos);
    // Ends a drag in progress, which could otherwise go on moving the group just put back.
    if (DragScreenControl* drag = Owner()->GetComponent<DragScreenControl>()) drag->StopDragScreen();
    Owner()->SetActive(false);
}

void RankingPanel::SendRank() {
    WWWPacketRequester::Rank(isTop, engine::WhileAlive(this, &RankingPanel::Server_OnRank));
}

void RankingPanel::Server_OnRank(const std::string& json) {
    const WWWPacketRankRes res = NetUtil::GetPacket<WWWPacketRankRes>(json, false);
    // On an error the lists and rows already there stay as they are.
    if (res.err != 0) return;
    if (emptyTag) emptyTag->SetActive(res.users.empty());
    const UserDataManager* user = GameInstance::UserDataManager();
    const std::string own = user && user->userData ? user->userData->player.nick : std::string();
    std::vector<RankParam> rows;
    rows.reserve(res.users.size());
    for (const UserRankData& u : res.users) {
        // The player is recognised by nickname. The first field, ranking, is left at 0 because the
        // place follows from the sorted order.
        rows.push_back(RankParam{0, u.score, u.exp, u.face, u.nick, u.nick == own});
    }
    // Highest battle point first; players with equal points keep the order in which the server
    // sent them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RankParam& a, const RankParam& b) { return a.battlePoint > b.battlePoint; });
    (isTop ? testTopGroup : testMyGroup) = std::move(rows);
    ResetRankingBoard(curType, isTop);
    Owner()->SetActive(true);
}

void RankingPanel::ResetRankingBoard(RankingType type, bool /*top*/) {
    // The member isTop picks the list, not the second argument, which is unused.
    rankGroup = isTop ? testTopGroup : testMyGroup;
    int32_t last = 0;
    for (size_t a = 0; a < blocks.size(); ++a) {
        RankingButton* row = blocks[a].Get();
        if (!row) continue;
        const bool has = a < rankGroup.size();
        row->Owner()->SetActive(has);
        if (!has) continue;
        // Places count from 1 within the list shown, so index 0 becomes "#1".
        row->InitButton(type, rankGroup[a], static_cast<int32_t>(a) + 1);
        // Ends up as the index of the lowest filled row, or 0 for an empty list.
        last = static_cast<int32_t>(a);
    }
    for (size_t i = 0; i < buttons.size() && i < 2; ++i) {
        auto* image = buttons[i] ? buttons[i]->Owner()->GetComponent<engine::Image>() : nullptr;
        // Button 0 belongs to the top list and button 1 to the player's range: with isTop false,
        // the comparison holds for i = 1, which gets the selected colour.
        if (image) image->color = (i == 0) == isTop ? selectC : ogC;
    }
    const float y = blocks.empty() || !blocks[static_cast<size_t>(last)] ? 0.0f
                                                                        : blocks[static_cast<size_t>(last)]->Owner()->Position().y;
    // One row step beyond the last row, counted from zero at most. With a step of 120, a last row
    // at −700 gives −820, and one at 300 gives −120.
    dragOffset = std::min(y, 0.0f) - hStep;
    if (DragScreenControl* drag = Owner()->GetComponent<DragScreenControl>()) {
        drag->SetDragLobbyTarget(DragScreenControl::UseType::Scroll, dragOffset, 0.0f, 0.0f);
    }
    // Comes last because it moves the group, and the world position read above must be that of the
    // unscrolled list.
    if (!isTop) ScrollToOwnRow();
}

void RankingPanel::ScrollToOwnRow() {
    engine::SceneObject* group = ListGroup();
    if (!group) return;
    for (size_t a = 0; a < rankGroup.size() && a < blocks.size(); ++a) {
        if (!rankGroup[a].isMy || !blocks[a]) continue;
        const float rowY = blocks[a]->Owner()->LocalPosition().y;
        // Raises the group by the row's distance below ogPos.y: with ogPos.y at 0 and the row at
        // −360, the group goes to 360. If no row is the player's, the group stays where it is.
        group->SetLocalPosition(ogPos + glm::vec3(0.0f, ogPos.y - rowY, 0.0f));
        return;
    }
}

void RankingPanel::MakeTestRankingData() {
    const int32_t myRank = CommonUtil::RandomInt(1, 999);
    const int32_t top = CommonUtil::RandomInt(1200, 2999);
    // Puts the player in the middle of the range, but doesn't start above place 1. If rowNum were
    // 20, place 50 would start the list at 40, and place 4 would start it at 1 instead of −6.
    const int32_t from = std::max(myRank - rowNum / 2, 1);
    const ItemDataManager* items = GameInstance::ItemDataManager();
    auto make = [&](int32_t ranking, int32_t point) {
        const int32_t face = items ? items->GetRandomCompanion() : 0;
        const std::string nick = "nick#" + std::to_string(CommonUtil::RandomInt(10000, 99998));
        // The player's mark depends on the place alone, so a place within the first rowNum is
        // marked in the top list too.
        return RankParam{ranking, point, 0, face, nick, ranking == myRank};
    };
    testMyGroup.clear();
    testTopGroup.clear();
    for (int32_t j = 0; j < rowNum; ++j) {
        // Points drop by 3 with each place, so both lists are already in descending order and need
        // no sort.
        testMyGroup.push_back(make(from + j, top - 3 * (from + j)));
        testTopGroup.push_back(make(j + 1, top - 3 * j));
    }
}

// Finds the images behind the two texts through their parents. It has to run before SetMyRanking
// first tints the row, or oriC would record the tint instead of the layout's colour.
void RankingButton::Init() {
    isInit = true;
    if (gradeT && gradeT->Owner()->Parent()) gradeFrame = gradeT->Owner()->Parent()->GetComponent<engine::Image>();
    if (farmPointT && farmPointT->Owner()->Parent()) {
        battleIcon = farmPointT->Owner()->Parent()->GetComponent<engine::Image>();
    }
    if (const auto* image = Owner()->GetComponent<engine::Image>()) oriC = image->color;
}

void RankingButton::InitButton(RankingType /*type*/, const RankParam& param, int32_t rank) {
    if (!isInit) Init();
    const UIManager* hub = UIManager::instance.Get();
    // One colour, chosen by battle point, is shared by the point text, its backing and the frame
    // around the place; without a UIManager it is white.
    const glm::vec4 c = hub ? hub->GetBattleRankColor(param.battlePoint) : glm::vec4(1.0f);
    if (lvNameT) {
        lvNameT->SetText("Lv." + std::to_string(GameUtil::CalUserLevel(param.exp)) + "<" +
                         CommonUtil::SplitNameTag(param.nick) + ">");
    }
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (farmPointT) {
        farmPointT->SetText(std::to_string(param.battlePoint));
        farmPointT->color = c;
    }
    if (battleIcon && items) battleIcon->sprite = items->LoadBattleRankIcon(param.battlePoint);
    if (face && items) face->sprite = items->LoadUnitIcon(param.face);
    if (battleBack) battleBack->color = c;
    if (gradeFrame) gradeFrame->color = c;
    if (gradeT) gradeT->SetText("#" + std::to_string(rank));
    SetGradeTag(rank);
    SetMyRanking(param.isMy);
}

void RankingButton::SetGradeTag(int32_t grade) {
    if (!gradeTagT) return;
    // Places 1 to 3 get a medal. The check also guards the table below, where place 3 reads index
    // 2, and hides the tag on a reused row that now holds place 4 or lower.
    const bool medal = grade >= 1 && grade <= 3;
    gradeTagT->Owner()->SetActive(medal);
    if (!medal) return;
    static const char* const kTags[] = {"1st", "2nd", "3rd"};
    gradeTagT->SetText(kTags[grade - 1]);
    gradeTagT->color = grade == 1 ? goldC : grade == 2 ? silverC : bronzeC;
}

void RankingButton::SetMyRanking(bool ismy) {
    if (myTag) myTag->SetActive(ismy);
    // Both cases set the colour, since the same row may show the player in one range and someone
    // else in the other.
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->color = ismy ? myC : oriC;
}
