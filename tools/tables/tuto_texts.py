"""The tutorial's texts: the raid's speech tips, the tutorial raider's name and the two
lobby cut scenes of the talk table (type 101 after the first visits, 102 after zone
10116). A talk line is (side, face unit, words): side 0 left, 1 right, 2 a grey system
line, 3 a picture whose words are the number of its "back" sprite."""

TIPS = {
    1043001: ("Someone trampled your garden! Tap the footprints.", "누군가 정원을 짓밟았어요! 발자국을 눌러 보세요.",
              "誰かが庭を荒らしたよ！足あとをタップしてね。"),
    1043002: ("Drag your units onto the field and take back the garden!", "유닛을 전장으로 끌어 정원을 되찾으세요!",
              "ユニットを戦場へドラッグして庭を取り戻そう！"),
    1043003: ("Slime Raider", "슬라임 습격자", "スライム襲撃者"),
}

TALKS = {
    101: [(0, 101, ("Your garden is safe again. Well done!", "정원이 다시 안전해졌어요. 잘했어요!",
                    "庭がまた安全になったね。よくやったよ！")),
          (3, 0, 1),
          (1, 1, ("The slimes came from the forest beyond the fence.", "슬라임들은 울타리 너머 숲에서 왔어요.",
                  "スライムたちは柵の向こうの森から来たの。")),
          (2, 0, ("New: adventure stages are open.", "새 기능: 모험 스테이지가 열렸습니다.",
                  "新機能：冒険ステージが開放されました。")),
          (0, 101, ("Let's follow them. Tap the stage button!", "따라가 봐요. 스테이지 버튼을 눌러요!",
                    "追いかけよう。ステージボタンをタップして！"))],
    102: [(0, 2, ("The forest ends here, at the old ruins.", "숲은 여기 오래된 유적에서 끝나요.",
                  "森はここ、古い遺跡で終わっているよ。")),
          (3, 0, 2),
          (1, 3, ("Something big sleeps inside. Get your units ready.", "안에 무언가 큰 것이 잠들어 있어요. 유닛을 준비하세요.",
                  "中に大きな何かが眠っている。ユニットを準備して。")),
          (2, 0, ("New: the next region is open.", "새 기능: 다음 지역이 열렸습니다.",
                  "新機能：次の地域が開放されました。"))],
}

# The pictures the cut scenes show, by number.
PICTURES = {1: (400, 300), 2: (400, 300)}


def add(text):
    for tid, (en, kr, jp) in TIPS.items():
        text(tid, en, kr, jp)


def talks(text):
    rows = []
    for tid, lines in TALKS.items():
        for n, (side, face, words) in enumerate(lines, 1):
            comment = words if side == 3 else text(1060000 + tid * 100 + n, *words)
            rows.append(dict(id=tid * 1000 + n, type=side, faceId=face, commentId=comment))
    return rows


def picture_sheet():
    return [dict(name=f"back{n}", width=w, height=h) for n, (w, h) in PICTURES.items()]
