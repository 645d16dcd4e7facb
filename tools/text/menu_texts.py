#!/usr/bin/env python3
"""The texts of the menus and the scenes around the levels, in the five locales.

Writes the tables Menu, Opening, Ending, Credits and Controls into Assets/Localization/<code>.json
and leaves every other table as it is. These five tables are this script's: a key added to them
by hand is replaced on the next run, so add keys here. Run it after changing a line here:

    python3 tools/text/menu_texts.py
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CODES = ["en", "ka", "tok", "ru", "de"]

# table -> key -> (en, ka, tok, ru, de)
TEXTS = {
    "Menu": {
        "title": ("Dewfall", "Dewfall", "Dewfall", "Dewfall", "Dewfall"),
        "newGame": ("New game", "ახალი თამაში", "musi sin", "Новая игра", "Neues Spiel"),
        "continue": ("Continue", "გაგრძელება", "o awen", "Продолжить", "Fortsetzen"),
        "controls": ("Controls", "მართვა", "nasin luka", "Управление", "Steuerung"),
        "credits": ("Credits", "ავტორები", "jan pali", "Авторы", "Mitwirkende"),
        "language": ("Language", "ენა", "toki", "Язык", "Sprache"),
        "quit": ("Quit", "გასვლა", "o pini", "Выход", "Beenden"),
        "back": ("Back", "უკან", "o tawa monsi", "Назад", "Zurück"),
        "menu": ("Menu", "მენიუ", "lipu", "Меню", "Menü"),
        "resume": ("Resume", "თამაშის გაგრძელება", "o musi", "Вернуться в игру", "Weiterspielen"),
        "lastCheckpoint": ("Last checkpoint", "საკონტროლო წერტილი", "ma awen pini",
                           "К контрольной точке", "Letzter Kontrollpunkt"),
        "mainMenu": ("Main menu", "მთავარი მენიუ", "lipu open", "Главное меню", "Hauptmenü"),
        # Phones have no keys: a tap moves on as well.
        "anyKey": ("Press any key or tap the screen",
                   "დააჭირეთ ნებისმიერ ღილაკს ან შეეხეთ ეკრანს",
                   "o luka e nena anu e lipu suno",
                   "Нажмите любую клавишу или коснитесь экрана",
                   "Beliebige Taste drücken oder auf den Bildschirm tippen"),
        "chooseLanguage": ("Choose a language", "აირჩიეთ ენა", "o wile e toki", "Выберите язык",
                           "Sprache wählen"),
        # "New game" over a saved game asks first.
        "askNewGame": ("Start a new game? Your saved game will be lost.",
                       "დავიწყოთ ახალი თამაში? შენახული თამაში დაიკარგება.",
                       "sina wile ala wile open sin? musi awen sina li weka.",
                       "Начать новую игру? Сохранённая игра пропадёт.",
                       "Neues Spiel beginnen? Der Spielstand geht verloren."),
        "keepGame": ("No, keep it", "არა, დავტოვოთ", "ala, o awen", "Нет, оставить",
                     "Nein, behalten"),
        "startAnew": ("Yes, start anew", "დიახ, თავიდან", "lon, o open sin", "Да, заново",
                      "Ja, neu beginnen"),
        "theEnd": ("The end", "დასასრული", "pini", "Конец", "Ende"),
        "thanks": ("Thank you for playing!", "გმადლობთ, რომ ითამაშეთ!", "sina musi. pona mute!",
                   "Спасибо за игру!", "Danke fürs Spielen!"),
    },
    "Opening": {
        "o1": ("The world has gone dry and dark.", "სამყარო გამოშრა და ჩაბნელდა.",
               "telo ale li weka. ma li pimeja.", "Мир высох и погрузился во тьму.",
               "Die Welt ist trocken und dunkel geworden."),
        "o2": ("Spiders have hoarded the last moisture in their webs.",
               "ობობებმა ბოლო ნესტი თავიანთ ქსელებში დამალეს.",
               "pipi linja li jo e telo pini lon linja ona.",
               "Пауки спрятали последнюю влагу в своих сетях.",
               "Spinnen horten die letzte Feuchtigkeit in ihren Netzen."),
        "o3": ("Deep below, a little spirit of dew is waking up.",
               "სიღრმეში ცვრის პატარა სული იღვიძებს.",
               "lon anpa mute, kon lili pi telo kasi li kama lape ala.",
               "Глубоко внизу просыпается маленький дух росы.",
               "Tief unten erwacht ein kleiner Geist aus Tau."),
        "o4": ("Her name is Yuri.", "მას Yuri ჰქვია.", "nimi ona li Yuri.", "Её зовут Yuri.",
               "Sie heißt Yuri."),
    },
    "Ending": {
        # The closing lines say what she did: e1 by the webs torn (every one, some, none),
        # e2 by the fragments taken (all six, fewer). The Ending's CountedText picks them.
        "e1": ("Every web is torn, and all their moisture runs free.",
               "ყველა ქსელი დაგლეჯილია და მთელი ნესტი თავისუფალია.",
               "linja pipi ale li pakala. telo ale li tawa.",
               "Все сети разорваны, и вся влага на свободе.",
               "Alle Netze sind zerrissen, die Feuchtigkeit ist frei."),
        "e1_some": ("Some of the webs are torn, and their moisture runs free.",
                    "ზოგი ქსელი დაგლეჯილია და მათი ნესტი თავისუფალია.",
                    "linja pipi mute li pakala. telo ona li tawa.",
                    "Часть сетей разорвана, и их влага на свободе.",
                    "Manche Netze sind zerrissen, ihre Feuchtigkeit ist frei."),
        "e1_none": ("Not one web was torn: the spiders keep their homes.",
                    "არც ერთი ქსელი არ დაგლეჯილა: ობობებს სახლები შერჩათ.",
                    "linja pipi ala li pakala. pipi li awen jo e tomo.",
                    "Ни одна сеть не порвана: у пауков остались их дома.",
                    "Kein Netz wurde zerrissen: Die Spinnen behalten ihr Zuhause."),
        "e2": ("The fragments are whole again, and rain falls. Thank you, Yuri.",
               "ნამსხვრევები ისევ ერთიანია და წვიმს. გმადლობ, Yuri.",
               "kipisi ale li kama wan. telo sewi li kama. sina pona, Yuri.",
               "Осколки снова целы, и идёт дождь. Спасибо, Yuri.",
               "Die Bruchstücke sind wieder ganz, und es regnet. Danke, Yuri."),
        "e2_lost": ("Some fragments are still lost, yet rain falls. Thank you, Yuri.",
                    "ზოგი ნამსხვრევი ჯერ დაკარგულია, მაგრამ წვიმს. გმადლობ, Yuri.",
                    "kipisi li weka la, telo sewi li kama. sina pona, Yuri.",
                    "Часть осколков потеряна, но идёт дождь. Спасибо, Yuri.",
                    "Manche Bruchstücke fehlen noch, doch es regnet. Danke, Yuri."),
        "journey": ("Your journey", "შენი მოგზაურობა", "tawa sina", "Твоё путешествие",
                    "Deine Reise"),
        "gems": ("Moisture gathered", "შეგროვებული ნესტი", "telo jo", "Собрано влаги",
                 "Gesammelte Feuchtigkeit"),
        "webs": ("Webs torn", "დაგლეჯილი ქსელები", "linja pakala", "Порвано паутин",
                 "Zerrissene Netze"),
        "spiders": ("Spiders beaten", "დამარცხებული ობობები", "pipi anpa", "Побеждено пауков",
                    "Besiegte Spinnen"),
        "gem1": ("Drop Finder", "წვეთების მაძიებელი", "jan pi alasa telo", "Искательница капель",
                 "Tropfensucherin"),
        "gem2": ("Dry as Dust", "მტვერივით მშრალი", "jan pi telo ala", "Сухая как пыль",
                 "Staubtrocken"),
        "gem3": ("Dew Gatherer", "ცვრის შემგროვებელი", "jan pi jo telo", "Собирательница росы",
                 "Tausammlerin"),
        "gem4": ("Rain Bringer", "წვიმის მომტანი", "jan pi telo sewi", "Несущая дождь",
                 "Regenbringerin"),
        "gem5": ("Queen of Every Drop", "ყოველი წვეთის დედოფალი", "lawa pi telo ale",
                 "Королева всех капель", "Königin aller Tropfen"),
        "web1": ("Web Picker", "ქსელების მგლეჯელი", "jan pi pakala linja", "Рвущая паутину",
                 "Netzzupferin"),
        "web2": ("Friend of Spiders", "ობობების მეგობარი", "jan pona pi pipi linja",
                 "Подруга пауков", "Spinnenfreundin"),
        "web3": ("Web Tearer", "ქსელების დამგლეჯი", "jan pi kipisi linja",
                 "Разрывательница сетей", "Netzreißerin"),
        "web4": ("Web Storm", "ქსელების ქარიშხალი", "kon wawa tawa linja", "Гроза паутины",
                 "Netzsturm"),
        "web5": ("Bane of All Webs", "ყველა ქსელის მტერი", "jan ike pi linja ale",
                 "Погибель всех сетей", "Schrecken aller Netze"),
        "spider1": ("Spider Shooer", "ობობების მფრთხობელი", "jan pi weka pipi",
                    "Пугающая пауков", "Spinnenscheucherin"),
        "spider2": ("Gentle Soul", "ნაზი სული", "kon suwi", "Добрая душа", "Sanfte Seele"),
        "spider3": ("Spider Chaser", "ობობებზე მონადირე", "jan pi alasa pipi",
                    "Охотница на пауков", "Spinnenjägerin"),
        "spider4": ("Spider Tamer", "ობობების მომთვინიერებელი", "jan pi lawa pipi",
                    "Укротительница пауков", "Spinnenbändigerin"),
        "spider5": ("Terror of the Lair", "ბუნაგის საშინელება", "jan monsuta pi tomo pipi",
                    "Гроза логова", "Schrecken des Baus"),
    },
    "Credits": {
        "made": ("A game by the Dewfall team", "Dewfall-ის გუნდის თამაში",
                 "kulupu Dewfall li pali e musi ni", "Игра команды Dewfall",
                 "Ein Spiel des Dewfall-Teams"),
        "own": ("Code, pictures, sounds and words made for this game",
                "კოდი, სურათები, ხმები და ტექსტები ამ თამაშისთვის შეიქმნა",
                "ilo nanpa en sitelen en kalama en toki li sin tawa musi ni",
                "Код, картинки, звуки и тексты созданы для этой игры",
                "Code, Bilder, Klänge und Texte eigens für dieses Spiel gemacht"),
        "libraries": ("Built with SDL2, SDL_mixer, SDL_ttf, SDL_image, Box2D, nlohmann/json "
                      "and GoogleTest",
                      "გამოყენებულია SDL2, SDL_mixer, SDL_ttf, SDL_image, Box2D, nlohmann/json "
                      "და GoogleTest",
                      "ilo: SDL2, SDL_mixer, SDL_ttf, SDL_image, Box2D, nlohmann/json, GoogleTest",
                      "Сделано с SDL2, SDL_mixer, SDL_ttf, SDL_image, Box2D, nlohmann/json "
                      "и GoogleTest",
                      "Gebaut mit SDL2, SDL_mixer, SDL_ttf, SDL_image, Box2D, nlohmann/json "
                      "und GoogleTest"),
        "font": ("Font: DejaVu Sans", "შრიფტი: DejaVu Sans", "sitelen: DejaVu Sans",
                 "Шрифт: DejaVu Sans", "Schrift: DejaVu Sans"),
    },
    "Controls": {
        "keyboard": ("Keyboard", "კლავიატურა", "ilo sitelen", "Клавиатура", "Tastatur"),
        "touch": ("Touch", "შეხება", "luka", "Сенсор", "Touch"),
        "gamepad": ("Gamepad", "გეიმპადი", "ilo musi", "Геймпад", "Gamepad"),
        "run": ("run", "სირბილი", "tawa", "бег", "laufen"),
        "jump": ("jump", "ხტომა", "tawa sewi", "прыжок", "springen"),
        "duck": ("duck", "დახრა", "lili", "пригнуться", "ducken"),
        "attack": ("attack", "შეტევა", "utala", "атака", "angreifen"),
        "lever": ("throw a lever", "ბერკეტის გადაწევა", "o tawa e ilo", "дёрнуть рычаг",
                  "Hebel umlegen"),
        "nextLine": ("next line", "შემდეგი სტრიქონი", "toki kama", "следующая реплика",
                     "nächste Zeile"),
        "checkpoint": ("last checkpoint", "საკონტროლო წერტილი", "ma awen pini",
                       "к контрольной точке", "letzter Kontrollpunkt"),
        "quickMenu": ("quick menu", "სწრაფი მენიუ", "lipu lili", "быстрое меню", "Schnellmenü"),
        "mainMenu": ("main menu", "მთავარი მენიუ", "lipu open", "главное меню", "Hauptmenü"),
        "quit": ("save and quit", "შენახვა და გასვლა", "o awen o pini", "сохранить и выйти",
                 "speichern und beenden"),
        "doubleTap": ("double tap", "ორმაგი შეხება", "luka tu", "двойное касание",
                      "Doppeltippen"),
        "tapBox": ("tap the box", "შეეხეთ ფანჯარას", "o luka e lipu toki", "коснитесь окна",
                   "aufs Textfeld tippen"),
        "pullDown": ("pull down", "ქვემოთ გაწევა", "tawa anpa", "потянуть вниз",
                     "nach unten ziehen"),
        "menuMove": ("choose in menus", "მენიუში არჩევა", "o wile lon lipu", "выбор в меню",
                     "im Menü wählen"),
        "menuPress": ("press in menus", "მენიუში დაჭერა", "o luka lon lipu", "нажать в меню",
                      "im Menü drücken"),
    },
}


def main():
    for i, code in enumerate(CODES):
        path = os.path.join(ROOT, "Assets", "Localization", code + ".json")
        with open(path, encoding="utf-8") as f:
            tables = json.load(f)
        for table, keys in TEXTS.items():
            tables[table] = {key: texts[i] for key, texts in keys.items()}
        with open(path, "w", encoding="utf-8") as f:
            json.dump(tables, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
