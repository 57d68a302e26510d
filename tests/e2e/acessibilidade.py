#!/usr/bin/python3
"""Reads the calculator's accessibility tree through AT-SPI, as a screen
reader would: every control has a Portuguese name, and a sentence keyed by
pressing the buttons through their actions shows in the results."""
import sys
import time

import pyatspi


def falhar(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def aplicacao():
    fim = time.time() + 20
    while time.time() < fim:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "cronoprazometrizador":
                for janela in app:
                    if janela is not None and janela.name == "Cronoprazometrizador":
                        return janela
        time.sleep(0.2)
    falhar("the calculator window did not appear on the accessibility bus")


def todos(no):
    yield no
    for filho in no:
        if filho is not None:
            yield from todos(filho)


def esperar(condicao, segundos):
    """True once condicao holds, pumping the bus's events; False after segundos."""
    fim = time.time() + segundos
    while not condicao() and time.time() < fim:
        pyatspi.Registry.pumpQueuedEvents()
        time.sleep(0.1)
    return condicao()


def main():
    janela = aplicacao()
    objetos = list(todos(janela))
    papeis_de_controle = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_RADIO_BUTTON,
                          pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX}
    sem_nome = [o.getRoleName() for o in objetos if o.getRole() in papeis_de_controle and not o.name
                and o.getRole() != pyatspi.ROLE_TEXT]
    if sem_nome:
        falhar("controls without a name: %s" % sem_nome)

    nomes = {o.name for o in objetos}
    esperados = ["Calcular período", "Limpar anos", "Limpar meses", "Limpar dias", "Outra fração", "Somar",
                 "Subtrair", "Igual", "Limpar tudo", "Recuperar memória", "Limpar memória", "Somar à memória",
                 "Subtrair da memória", "Anos", "Meses", "Dias", "Interrupção, anos", "Interrupção, meses",
                 "Interrupção, dias", "Dias remidos", "Sobre o programa", "Imprimir", "Várias condenações",
                 "retirar dias remidos antes de calcular fração da pena",
                 "retirar dias remidos após calcular fração da pena"]
    faltam = [n for n in esperados if n not in nomes]
    if faltam:
        falhar("names not found: %s" % faltam)

    def botao(nome, descricao=None):
        for o in objetos:
            if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == nome and \
                    (descricao is None or o.description == descricao):
                return o
        falhar("no button %r %r" % (nome, descricao))

    def apertar(o):
        acao = o.queryAction()
        for i in range(acao.nActions):
            if acao.getName(i) == "Press":
                acao.doAction(i)
                return
        falhar("no Press action on %r" % o.name)

    apertar(botao("1", "Dígito de anos"))
    apertar(botao("0", "Dígito de anos"))

    # The presses are carried out in the program's own time: a panel may
    # still show the sentence of the first digit alone, so it is read until
    # it shows what is expected or the time runs out.
    def painel(descricao, esperado=None):
        obtido = ""
        fim = time.time() + 10
        while time.time() < fim:
            for o in todos(janela):
                if o.description == descricao and o.name:
                    obtido = o.name
                    if esperado is None or obtido == esperado:
                        return obtido
            time.sleep(0.1)
        return obtido

    for descricao, esperado in [("1/6, tempo", "1 a, 8 m"), ("1/2, tempo", "5 a"), ("2/3, tempo", "6 a, 8 m")]:
        obtido = painel(descricao, esperado)
        if obtido != esperado:
            falhar("%s: %r, expected %r" % (descricao, obtido, esperado))
    data = painel("Término da pena, data")
    if len(data) != 10 or data[2] != "/" or data[5] != "/":
        falhar("end date %r" % data)
    anos = [o for o in todos(janela) if o.getRole() == pyatspi.ROLE_TEXT and o.name == "Anos"]
    texto = anos[0].queryText()
    if texto.getText(0, -1) != "10":
        falhar("years field reads %r" % texto.getText(0, -1))

    # The window of several convictions: its fields and results named as
    # their labels read.
    apertar(botao("Várias condenações"))
    condenacoes = None
    fim = time.time() + 10
    while condenacoes is None and time.time() < fim:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "cronoprazometrizador":
                for j in app:
                    if j is not None and j.name == "Várias condenações":
                        condenacoes = j
        time.sleep(0.2)
    if condenacoes is None:
        falhar("the window of several convictions did not appear")
    nomes = {o.name for o in todos(condenacoes)}
    esperados = ["nome", "processo", "Condenação 1, pena", "Condenação 1, progressão", "Condenação 1, livramento",
                 "Condenação 1, descrição", "Condenação 1, requisito de progressão", "início", "detração",
                 "interrupção, anos", "remidos", "data-base", "pena cumprida na data-base", "Pena total",
                 "Progressão: requisito", "Data da progressão", "Livramento: requisito", "Término", "incluir",
                 "excluir", "trazer do visor", "copiar", "fechar",
                 "primeiro da condenação de fração mais alta", "em proporção em todas"]
    faltam = [n for n in esperados if n not in nomes]
    if faltam:
        falhar("names not found in the window of several convictions: %s" % faltam)

    # A combo box is heard by what it is, not by what it holds: Qt on Linux
    # gives its value as its name, and its label by the "labelled by"
    # relation; a row's combos, under column headings, have a hidden label.
    def rotulos(o):
        nomes = []
        for r in o.getRelationSet():
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                nomes += [r.getTarget(i).name for i in range(r.getNTargets())]
        return nomes
    listas = [o for o in todos(condenacoes) if o.getRole() == pyatspi.ROLE_COMBO_BOX]
    ouvidas = [n for o in listas for n in rotulos(o)]
    for esperado in ["Condenação 1, progressão", "Condenação 1, livramento", "regime inicial", "limite do art. 75"]:
        if esperado not in ouvidas:
            falhar("no combo box labelled %r (combo boxes labelled: %s)" % (esperado, ouvidas))

    # Each result is heard as its label (the name) and its value (the
    # description), and heard again when the value changes.
    def resultado(nome):
        # The label that shows the value, not the one that shows the name
        # (a label's text is its name; it has no description).
        for o in todos(condenacoes):
            if o.name == nome and o.getRole() == pyatspi.ROLE_LABEL and o.description:
                return o
        falhar("no result named %r" % nome)

    # A window just opened has nothing wrong to say.
    avisos = [o for o in todos(condenacoes) if o.name == "Aviso" and o.getRole() == pyatspi.ROLE_LABEL]
    if not avisos:
        falhar("no warning line named Aviso")
    aviso = avisos[0]
    if aviso.description:
        falhar("the warning line says %r before anything is wrong" % aviso.description)

    total = resultado("Pena total")
    if total.description != "—":
        falhar("Pena total is heard as %r before a sentence is typed" % total.description)
    mudancas = []
    pyatspi.Registry.registerEventListener(lambda e: mudancas.append(e.source.name),
                                           "object:property-change:accessible-description")
    pena = [o for o in todos(condenacoes) if o.name == "Condenação 1, pena" and o.getRole() == pyatspi.ROLE_TEXT][0]
    pena.queryEditableText().setTextContents("16a9m20d")
    if not esperar(lambda: total.description == "16 a, 9 m, 20 d", 10):
        falhar("Pena total is heard as %r after the sentence was typed" % total.description)
    if not esperar(lambda: "Pena total" in mudancas, 5):
        falhar("no change of Pena total's description was announced")

    # The line below the results is heard as what it says, and heard again
    # when it changes: a sentence that cannot be read is told there.
    del mudancas[:]
    pena.queryEditableText().setTextContents("16x")
    if not esperar(lambda: aviso.description.startswith("Condenação 1, pena"), 10):
        falhar("the warning line is heard as %r after a bad sentence" % aviso.description)
    if not esperar(lambda: "Aviso" in mudancas, 5):
        falhar("no change of the warning line was announced")
    print("PASS: %d accessible objects named; results read back; %d in the window of several convictions"
          % (len(objetos), len(nomes)))


main()
