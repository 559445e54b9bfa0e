[Document]
HEADLINE=Club night
to board= 12
board 3=AEOHIJNIFOMGDJLBDGDELGLDHI
Board 04=aabffkiabfklpaafgkpppngklp999
BOARD 3=aabffkiabfklpaafgkpppngklp
[StartUp]
