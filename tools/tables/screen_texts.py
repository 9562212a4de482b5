"""Texts of the lobby's smaller screens (the news card carousel, the garden object menu, the
information panels, the bag hub, the unit card, the equipment editor, the friends lists)."""

TEXTS = {
    1011008: ("New chapters", "새로운 챕터", "新しいチャプター"),
    1011009: ("New chapters are open on the map.", "지도에 새로운 챕터가 열렸습니다.", "マップに新しいチャプターが開きました。"),
    1011012: ("Help points", "도움 포인트", "お助けポイント"),
    1011013: ("You earned {0} help points in battles.", "전투에서 도움 포인트 {0}점을 얻었습니다.",
              "バトルでお助けポイントを{0}獲得しました。"),
    1011014: ("Your pots earned {0} help points.", "화분에서 도움 포인트 {0}점을 얻었습니다.",
              "鉢でお助けポイントを{0}獲得しました。"),
    1011015: ("Help points are spent on your friends' farms.", "도움 포인트는 친구의 농장에서 쓸 수 있습니다.",
              "お助けポイントはフレンドの農場で使えます。"),
    # the garden object menu (its untimed upgrade line reads 1010208, the workshop's
    # result title in tip_texts.py: the workshop is the screen a player reaches)
    1010373: ("Time left", "남은 시간", "残り時間"),
    1010374: ("Done!", "완료!", "完了！"),
    1010870: ("Take it back to the bag?", "가방으로 회수할까요?", "バッグに戻しますか？"),
    # the information panels and the unit card
    1: ("Farm", "농장", "農場"),
    51: ("Cannon", "캐논", "キャノン"),
    52: ("Tower", "타워", "タワー"),
    53: ("Melee", "근접", "近接"),
    54: ("Ranged", "원거리", "遠距離"),
    55: ("Structure", "구조물", "構造物"),
    1010050: ("Close", "근거리", "近距離"),
    1010051: ("Immobile", "이동 불가", "移動不可"),
    1010052: ("None", "없음", "なし"),
    1010251: ("Unit information", "유닛 정보", "ユニット情報"),
    1011003: ("Attack +{0}  Attack speed +{1}  Critical +{2}  Critical damage +{3}",
              "공격력 +{0}  공격 속도 +{1}  치명타 +{2}  치명타 피해 +{3}",
              "攻撃力 +{0}  攻撃速度 +{1}  クリティカル +{2}  クリティカルダメージ +{3}"),
    1011004: ("HP +{0}  Range +{1}  Move speed +{2}", "체력 +{0}  사거리 +{1}  이동 속도 +{2}",
              "HP +{0}  射程 +{1}  移動速度 +{2}"),
    1011005: ("Level cap {0}", "레벨 한도 {0}", "レベル上限 {0}"),
    1011006: ("Level cap reached", "레벨 한도 도달", "レベル上限到達"),
    1000122: ("New unit!", "새 유닛!", "新しいユニット！"),
    1000126: ("Rank up!", "랭크 업!", "ランクアップ！"),
    # the bag hub and the equipment editor
    1000074: ("Materials", "재료", "素材"),
    1000075: ("Units", "유닛", "ユニット"),
    1000076: ("Avatars", "아바타", "アバター"),
    1000148: ("Equipment", "장비", "装備"),
    # the bag's sort chooser, by sort type
    1011300: ("Rank ▲", "랭크 ▲", "ランク ▲"),
    1011301: ("Rank ▼", "랭크 ▼", "ランク ▼"),
    1011302: ("Rank cap ▲", "랭크 한도 ▲", "ランク上限 ▲"),
    1011303: ("Rank cap ▼", "랭크 한도 ▼", "ランク上限 ▼"),
    1011304: ("Level ▲", "레벨 ▲", "レベル ▲"),
    1011305: ("Level ▼", "레벨 ▼", "レベル ▼"),
    1011306: ("Element ▲", "원소 ▲", "属性 ▲"),
    1011307: ("Element ▼", "원소 ▼", "属性 ▼"),
    # the friends and supporters lists
    1000100: ("Add friend", "친구 추가", "フレンド追加"),
    1000102: ("Last login", "최근 접속", "最終ログイン"),
    1000103: ("just now", "방금 전", "たった今"),
    1000104: ("within the hour", "1시간 이내", "1時間以内"),
    1000105: (" h ago", "시간 전", "時間前"),
    1000106: (" d ago", "일 전", "日前"),
    1000109: ("No friends yet.", "아직 친구가 없습니다.", "まだフレンドがいません。"),
    1000110: ("No friend requests.", "친구 요청이 없습니다.", "フレンド申請はありません。"),
    1000112: ("Friend", "친구", "フレンド"),
    1000121: ("Mentor", "멘토", "メンター"),
    1000140: ("Requested", "요청함", "申請中"),
    1000141: ("Visit", "방문하기", "訪問する"),
    # the shop and the period pass
    1015: ("Sold out", "품절", "売り切れ"),
    1016: ("Opens in", "남은 시간", "再開まで"),
    1020014: ("Not on sale", "판매하지 않음", "販売していません"),
    1020015: ("Max", "최대", "最大"),
    1020016: ("Garden", "정원", "ガーデン"),
    1020017: ("Gold", "골드", "ゴールド"),
    1020018: ("Magic", "마법", "マジック"),
    1020019: ("Extras", "기타", "その他"),
    1020020: ("Shop", "상점", "ショップ"),
    1020025: ("Garden pass", "정원 패스", "ガーデンパス"),
    1020026: ("Magic pass", "마법 패스", "マジックパス"),
    1020027: ("Delivered once a day while the pass runs", "패스 기간 동안 하루에 한 번 지급", "パスの期間中、1日1回届きます"),
    1020028: ("{0} contents", "{0} 구성", "{0}の内容"),
    # the gift calendar
    1030402: ("Come by every day: each day of the calendar holds a gift.", "매일 방문하세요. 달력의 하루마다 선물이 있습니다.",
              "毎日来てください。カレンダーの毎日にギフトがあります。"),
}


def add(text):
    for tid, (en, kr, jp) in TEXTS.items():
        text(tid, en, kr, jp)
